/*
 * Moves a window of whole rows over the object's children. Each lateUpdate reads input, clamps
 * first_ to the rows now present, then places the rows and the thumb, so rows added or removed
 * since the last frame are taken into account. Every move goes through scrollTo, which alone
 * writes first_ and holds it in range.
 */
#include "platform/ui/ScrollList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

namespace kv {

size_t ScrollList::rowCount() const {
    size_t n = 0;
    // Destroyed rows can still be among the children, so they are left out here and in place().
    for (const GameObject* row : gameObject().children()) n += !row->destroyed();
    return n;
}

void ScrollList::scrollTo(size_t row) {
    const size_t rows = rowCount();
    // With 20 rows and 8 visible, row 15 is held at 12. Comparing first stops the unsigned
    // subtraction from wrapping when all rows fit.
    first_ = std::min(row, rows > visibleRows ? rows - visibleRows : 0);
}

void ScrollList::showRow(size_t row) {
    if (row >= first_ && row < first_ + visibleRows) return;
    // Row 15 with 10 visible starts the window at 10; rows near the top start it at 0.
    scrollTo(row > visibleRows / 2 ? row - visibleRows / 2 : 0);
}

void ScrollList::lateUpdate() {
    readInput();
    scrollTo(first_);  // rows come and go: stay within them
    place();
}

bool ScrollList::reachable(glm::vec2 pixel) const {
    UiSystem* ui = UiSystem::current();
    if (!ui) return true;
    // The rows themselves, the list, or the window around it: anything else in front covers it.
    const GameObject* window = gameObject().parent() ? gameObject().parent() : &gameObject();
    // Walks up from the object hit; hitting nothing also counts as not reachable.
    for (const GameObject* o = ui->hitTest(pixel); o; o = o->parent())
        if (o == window) return true;
    return false;
}

void ScrollList::readInput() {
    const auto* rect = gameObject().getComponent<UiRect>();
    if (!rect) return;
    const ScreenRect screen = rect->screenRect();
    const float rowPixels = screen.height() / float(std::max<size_t>(visibleRows, 1));
    const glm::vec2 pointer = Input::mousePosition();
    // Signed arithmetic makes a move above row 0 stop there instead of wrapping.
    auto moveBy = [&](long rows) { scrollTo(size_t(std::max(0L, long(first_) + rows))); };

    if (const float wheel = Input::mouseScrollDelta(); wheel != 0 && screen.contains(pointer) && reachable(pointer))
        moveBy(-long(std::lround(wheel * float(rowsPerNotch))));

    if (Input::getMouseButtonDown(0) && screen.contains(pointer) && reachable(pointer)) {
        // The drag is measured from where it began, so rounding does not build up: 95 pixels up
        // with 40-pixel rows is always 2 rows from dragFirst_.
        dragging_ = true;
        dragFrom_ = pointer.y;
        dragFirst_ = first_;
    }
    if (dragging_ && !Input::getMouseButton(0)) dragging_ = false;
    // Pulling the rows up brings later ones in, as a finger on a phone expects.
    if (dragging_ && rowPixels > 0) scrollTo(size_t(std::max(0L, long(dragFirst_) + std::lround((pointer.y - dragFrom_) / rowPixels))));

    if (!keys) return;
    const long page = long(std::max<size_t>(visibleRows, 2) - 1);  // a page keeps one row in sight
    // A held key goes on at the keyboard's own repeat rate.
    const InputSystem* in = InputSystem::current();
    auto pressed = [in](Key k) { return in && (in->keyDown(k) || in->keyRepeat(k)); };
    const long step = pressed(Key::Down) ? 1 : pressed(Key::Up) ? -1
                    : pressed(Key::PageDown) ? page : pressed(Key::PageUp) ? -page : 0;
    const bool home = Input::getKeyDown(Key::Home), end = Input::getKeyDown(Key::End);
    // Keys have no position of their own, so the list's centre is tested for cover.
    if ((step || home || end) && reachable(screen.center())) {
        if (home) scrollTo(0);
        else if (end) scrollTo(rowCount());
        else moveBy(step);
    }
}

void ScrollList::place() {
    size_t i = 0;
    for (GameObject* row : gameObject().children()) {
        if (row->destroyed()) continue;
        const bool shown = i >= first_ && i < first_ + visibleRows;
        if (row->activeSelf() != shown) row->setActive(shown);
        // The half centres a row in its slot: row 5 with first_ 3 and rowHeight 40 sits at -100.
        if (auto* r = row->getComponent<UiRect>()) r->anchoredPosition.y = -rowHeight * (float(long(i) - long(first_)) + 0.5f);
        ++i;
    }
    placeThumb(i);
}

void ScrollList::placeThumb(size_t rows) {
    GameObject* t = thumb.get();
    GameObject* track = t ? t->parent() : nullptr;
    if (!track) return;
    const bool needed = rows > visibleRows;
    if (track->activeSelf() != needed) track->setActive(needed);
    auto* trackRect = track->getComponent<UiRect>();
    auto* r = t->getComponent<UiRect>();
    if (!needed || !trackRect || !r) return;
    const float length = trackRect->sizeDelta.y;
    // The lower bound is capped at length so clamp's limits stay in order on a short track.
    const float size = std::clamp(length * float(visibleRows) / float(rows), std::min(24.f, length), length);
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->sizeDelta.y = size;
    // With length 400, 10 of 40 rows visible and first_ 15, size is 100 and the centre lies at
    // -(50 + 300 * 15 / 30) = -200. The early return above guarantees a non-zero divisor.
    r->anchoredPosition.y = -(size * 0.5f + (length - size) * float(first_) / float(rows - visibleRows));
}

}  // namespace kv
