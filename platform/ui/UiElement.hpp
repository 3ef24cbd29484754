#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/ui/UiFrame.hpp"

namespace kv {

class UiPainter;

// A component that shows something on an interface object or catches the pointer there. The
// interface system paints an object's elements in the order they were added to it, after its
// parent and before its children. `tint` is what the object's control (a pressed or disabled
// button) multiplies into its colours.
class UiElement : public Component {
public:
    virtual void paint(UiPainter& /*painter*/, const UiFrame& /*frame*/, glm::vec4 /*tint*/) {}
    // Whether a pointer over the object stops here (labels let it through).
    virtual bool catchesPointer() const { return false; }
};

}  // namespace kv
