#pragma once
#include "platform/ui/UiFrame.hpp"

namespace kv {

class GameObject;
class Canvas;
class WorldAnchor;

// The arithmetic of interface placement, shared by the system's per-frame walk and by
// UiRect::frame() for one object at any time.
class UiLayout {
public:
    static constexpr glm::vec2 kWorldReference{1280, 720};

    static UiFrame canvasFrame(const Canvas& canvas);
    // False while the point is behind the camera or there is no main camera; depth is the
    // distance in front of the camera.
    static bool worldFrame(const WorldAnchor& anchor, UiFrame& out, float* depth = nullptr);
    static UiFrame childFrame(const UiFrame& parent, const GameObject& child);
    // The frame of any object under a canvas or a world anchor; false for one under neither.
    static bool frameOf(const GameObject& object, UiFrame& out);
};

}  // namespace kv
