#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/ui/ScreenRect.hpp"
#include "platform/ui/UiFrame.hpp"

namespace kv {

// Placement of an interface object inside its parent's rectangle, in reference pixels (the
// canvas's reference resolution). The anchors mark a region of the parent (0..1 each way);
// sizeDelta is what the rect adds to that region's size, anchoredPosition moves the pivot from
// its anchored place. Equal anchors give a fixed-size rect; anchors 0 and 1 stretch with the
// parent.
//
// The object's Transform counts too: localPosition x/y add to anchoredPosition and localScale
// x/y scale the rect (and its children) about the pivot, so code that moves or scales an
// interface object through its transform sees it move on screen. Rotation is not applied.
//
// An interface object without a UiRect fills its parent.
class UiRect : public Component {
public:
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100};
    // False lets the pointer through to whatever lies beneath.
    bool raycastTarget = true;

    // Anchored at one point of the parent with a fixed size.
    void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0)) {
        anchorMin = anchorMax = anchor;
        sizeDelta = size;
        anchoredPosition = position;
    }
    // Stretched over the parent, inset by the given margins (left, bottom) and (right, top).
    void stretch(glm::vec2 insetMin = glm::vec2(0), glm::vec2 insetMax = glm::vec2(0)) {
        anchorMin = glm::vec2(0);
        anchorMax = glm::vec2(1);
        pivot = glm::vec2(0.5f);
        sizeDelta = -(insetMin + insetMax);
        anchoredPosition = (insetMin - insetMax) * 0.5f;
    }

    // This frame's placement on screen, worked out from the canvas (or world anchor) above it.
    // An object under neither gives an empty rect.
    UiFrame frame() const;
    ScreenRect screenRect() const { return frame().screen(); }
};

}  // namespace kv
