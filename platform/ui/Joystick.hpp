#pragma once
#include <climits>

#include <glm/glm.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Selectable.hpp"

namespace kv {

// An on-screen stick. While a finger (or the mouse) that went down on it is held, the handle
// follows it within the circle inscribed in the rect, and handlePosition() reads the offset,
// -1..1 each way; on release it recentres. Only the pointer that took it moves it, so another
// finger can hold a button meanwhile.
//
// With a `handle` object (a child of the stick), the stick moves it: its localPosition x/y
// becomes handlePosition() x the stick's radius x handleRange, in reference pixels (a 200-wide
// stick moves it up to 100 each way). Without one the stick draws its own knob.
class Joystick : public Selectable {
public:
    Ref<GameObject> handle;
    float handleRange = 1.0f;
    glm::vec4 baseColor{1, 1, 1, 0.25f};
    glm::vec4 knobColor{1, 1, 1, 0.65f};
    float knobSize = 0.45f;  // of the stick's smaller side, when drawing its own knob

    glm::vec2 handlePosition() const { return input_; }
    bool isHeld() const { return pointer_ != kNone; }

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDisable() override { recentre(); }
    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;

private:
    static constexpr int kNone = INT_MIN;
    void follow(glm::vec2 pointer);
    void recentre();
    void placeHandle(float radiusLocal);

    glm::vec2 input_{0};
    int pointer_ = kNone;
};

}  // namespace kv
