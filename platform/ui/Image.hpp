#pragma once
#include <glm/glm.hpp>

#include "platform/ui/UiElement.hpp"
#include "platform/ui/UnitFloat.hpp"

namespace kv {

enum class FillMethod { Horizontal, Vertical };

// A flat-coloured rectangle filling its rect, drawn only up to fillAmount of its width
// (Horizontal, from the left) or height (Vertical, from the bottom); fillFromEnd starts at the
// right or the top instead. Bars and countdowns set fillAmount, which stays within [0, 1].
class Image : public UiElement {
public:
    glm::vec4 color{1};
    UnitFloat fillAmount{1.0f};
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;

    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;
    bool catchesPointer() const override { return true; }
};

}  // namespace kv
