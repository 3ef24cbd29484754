/*
 * Turns the position of one pointer into a stick offset no longer than 1. A press claims the
 * stick; drags and the release count only with the same pointer id. Presses and drags go through
 * follow(), which sets input_ and then places the handle from it.
 */
#include "platform/ui/Joystick.hpp"

#include <algorithm>

#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPainter.hpp"

namespace kv {

void Joystick::onPointerDown(const PointerEvent& e) {
    if (!isInteractable() || isHeld()) return;
    pointer_ = e.pointerId;
    follow(e.position);
}

void Joystick::onDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_ && isInteractable()) follow(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    // Not tied to isInteractable(), so a stick made non-interactable mid-hold still lets go.
    if (e.pointerId == pointer_) recentre();
}

void Joystick::follow(glm::vec2 p) {
    UiFrame f;
    if (!UiLayout::frameOf(gameObject(), f)) return;
    ScreenRect r = f.screen();
    float radius = std::min(r.width(), r.height()) * 0.5f;
    if (radius <= 0) return;
    glm::vec2 v = (p - r.center()) / radius;
    float len = glm::length(v);
    input_ = len > 1 ? v / len : v;
    // input_ is a ratio, so the handle needs the radius in local units: a 200 by 120 stick at
    // scale 2 has a screen radius of 120 but a handle radius of 60.
    placeHandle(std::min(f.local.width(), f.local.height()) * 0.5f);
}

void Joystick::recentre() {
    pointer_ = kNone;
    input_ = glm::vec2(0);
    placeHandle(0);
}

void Joystick::placeHandle(float radiusLocal) {
    if (GameObject* h = handle.get()) {
        glm::vec2 at = input_ * radiusLocal * handleRange;
        kv::Transform& t = h->transform();
        t.setLocalPosition({at.x, at.y, t.localPosition().z});
    }
}

void Joystick::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    ScreenRect r = frame.screen();
    painter.rect(r, baseColor * tint);
    if (handle) return;
    float radius = std::min(r.width(), r.height()) * 0.5f;
    glm::vec2 c = r.center() + input_ * radius * handleRange;
    glm::vec2 half(radius * knobSize);
    painter.rect({c - half, c + half}, knobColor * tint);
}

}  // namespace kv
