/*
 * Turns a stored index into a caption and lays out the list that opens from the box. A click
 * toggles the open flag; opening also tells the current UiSystem, while closing only clears the
 * flag. The box and the list are painted by separate calls, and paintList takes its rows from
 * itemRect, so drawing uses the same geometry that callers can query.
 */
#include "platform/ui/Dropdown.hpp"

#include <algorithm>

#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiSystem.hpp"

namespace kv {

namespace {
constexpr float kPadding = 10;  // reference pixels between the box edge and its text
}

int Dropdown::clampIndex(int i) const {
    if (options.empty()) return 0;
    return std::clamp(i, 0, int(options.size()) - 1);
}

// Clamped on each read because options is public and may shrink after value_ was stored.
int Dropdown::value() const { return clampIndex(value_); }

void Dropdown::setValue(int index) {
    int before = value();
    value_ = clampIndex(index);
    if (value_ == before) return;
    // Runs over a copy, so a handler can add or remove handlers without invalidating this loop.
    auto handlers = onValueChanged;
    for (auto& fn : handlers)
        if (fn) fn(value_);
}

std::string_view Dropdown::captionText() const {
    return options.empty() ? std::string_view() : std::string_view(options[size_t(value())]);
}

void Dropdown::show() {
    if (open_ || options.empty()) return;
    open_ = true;
    if (auto* ui = UiSystem::current()) ui->dropdownOpened(*this);
}

void Dropdown::hide() { open_ = false; }

void Dropdown::onPointerClick(const PointerEvent&) {
    if (!isInteractable()) return;
    if (open_) hide();
    else show();
}

ScreenRect Dropdown::itemRect(const ScreenRect& own, int i) const {
    float h = own.height();
    // The whole list must fit below, or all of it goes above: own.min.y 100, height 40 and three
    // options give -20, so item 0 starts at own.max.y and later items stack upwards.
    float below = own.min.y - h * float(options.size());
    ScreenRect r = own;
    if (below >= 0) {
        r.max.y = own.min.y - h * float(i);
        r.min.y = r.max.y - h;
    } else {
        r.min.y = own.max.y + h * float(i);
        r.max.y = r.min.y + h;
    }
    return r;
}

void Dropdown::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    ScreenRect r = frame.screen();
    float u = frame.unit();
    painter.rect(r, boxColor * tint);
    TextStyle s;
    s.fontSize = fontSize * u;
    s.color = textColor * tint;
    s.wrap = false;
    s.alignment = TextAlign::MiddleLeft;
    ScreenRect inner = {r.min + glm::vec2(kPadding * u, 0), r.max - glm::vec2(kPadding * u, 0)};
    painter.text(captionText(), inner, s);
    s.alignment = TextAlign::MiddleRight;
    painter.text(open_ ? "\u25B2" : "\u25BC", inner, s);
}

void Dropdown::paintList(UiPainter& painter, const UiFrame& frame) const {
    ScreenRect own = frame.screen();
    float u = frame.unit();
    TextStyle s;
    s.fontSize = fontSize * u;
    s.color = textColor;
    s.wrap = false;
    s.alignment = TextAlign::MiddleLeft;
    for (int i = 0; i < int(options.size()); ++i) {
        ScreenRect r = itemRect(own, i);
        painter.rect(r, i == value() ? chosenColor : listColor);
        ScreenRect inner = {r.min + glm::vec2(kPadding * u, 0), r.max - glm::vec2(kPadding * u, 0)};
        painter.text(options[size_t(i)], inner, s);
    }
}

}  // namespace kv
