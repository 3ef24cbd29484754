#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Selectable.hpp"

namespace kv {

// A value between minValue and maxValue, shown as a filled track with a handle. Pressing or
// dragging along the track sets it; a change of value (from the pointer or from setValue) runs
// onValueChanged with the new value. A loading bar is a slider that is not interactable and has
// handleSize 0.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    std::vector<std::function<void(float)>> onValueChanged;
    // Adds a handler for a change of value and the name of the operation it calls.
    void bind(std::string operation, std::function<void(float)> fn) {
        boundOperations.push_back(std::move(operation));
        onValueChanged.push_back(std::move(fn));
    }
    glm::vec4 backgroundColor{0.12f, 0.12f, 0.16f, 0.85f};
    glm::vec4 fillColor{0.98f, 0.76f, 0.18f, 1};
    glm::vec4 handleColor{1};
    float handleSize = 24;  // reference pixels along the track; 0 draws no handle
    // Reference pixels across the drawn track, centred in the rect; 0 draws it over the whole rect.
    // A slider taller than its track is easier to catch with a thumb.
    float trackThickness = 0;

    float value() const { return clampValue(value_); }
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = clampValue(v); }
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // Where on screen a pointer sets `v` (the track's centre line); false when not laid out.
    bool pointFor(float v, glm::vec2& at) const;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;

private:
    float clampValue(float v) const;
    bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void follow(glm::vec2 pointer);
    // The stretch of the track the handle's centre travels, along `axis`.
    void travel(const UiFrame& f, int& axis, float& lo, float& len) const;

    float value_ = 0;
};

}  // namespace kv
