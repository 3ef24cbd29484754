#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// A far layer of the scenery (hills, clouds). It rides along the run with the view, so the horizon
// never runs out, but keeps its own height: a jump or a flight lifts the view over it as over real
// hills, and glued to the camera it never would. Its pieces may drift across on the wind and come
// round again past the edge of the view.
class FarLayer : public kv::Component {
public:
    kv::Ref<kv::GameObject> view;
    float height = -4.0f;   // the layer's own, whatever the view's
    float wind = 0.0f;      // sideways drift of its pieces, units per second
    float wrapX = 170.0f;   // a piece past this side distance comes back on the other side

    void lateUpdate() override;
};

}  // namespace korvane
