/*
 * Computes where an interface object lands on screen by composing frames from a root downwards.
 * The root is a canvas, sized from the screen, or a world anchor, projected through the main
 * camera. frameOf() climbs to find that root, then applies childFrame() once per object on the way
 * back down, each result being the parent of the next.
 */
#include "platform/ui/UiLayout.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/WorldAnchor.hpp"

namespace kv {

UiFrame UiLayout::canvasFrame(const Canvas& canvas) {
    float k = canvas.scaleFactor();
    UiFrame f;
    f.scale = glm::vec2(k);
    // Dividing by k gives the canvas its size in reference pixels: a 1920x1080 screen at k = 1.5
    // becomes 1280x720.
    f.local = {glm::vec2(0), glm::vec2(float(Screen::width), float(Screen::height)) / k};
    return f;
}

bool UiLayout::worldFrame(const WorldAnchor& anchor, UiFrame& out, float* depth) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    glm::vec3 p = cam->worldToScreenPoint(anchor.transform().position() + anchor.offset);
    if (p.z <= 0) return false;
    if (depth) *depth = p.z;
    glm::vec2 size(100), pivot(0.5f);
    if (auto* r = anchor.gameObject().getComponent<UiRect>()) {
        size = r->sizeDelta;
        pivot = r->pivot;
    }
    float k = Canvas::scaleFactorFor({float(Screen::width), float(Screen::height)}, kWorldReference, 0.5f) *
              anchor.scale;
    out.origin = glm::vec2(p);
    out.scale = glm::vec2(k);
    // Puts the pivot at local zero, so it lands exactly on the projected point.
    out.local = {-pivot * size, (glm::vec2(1) - pivot) * size};
    return true;
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const GameObject& child) {
    // Without a rect the object fills its parent.
    glm::vec2 aMin(0), aMax(1), pivot(0.5f), pos(0), sizeDelta(0);
    if (auto* r = child.getComponent<UiRect>()) {
        aMin = r->anchorMin;
        aMax = r->anchorMax;
        pivot = r->pivot;
        pos = r->anchoredPosition;
        sizeDelta = r->sizeDelta;
    }
    const Transform& t = child.transform();
    glm::vec2 psize = parent.local.size();
    glm::vec2 a0 = parent.local.min + aMin * psize;
    glm::vec2 a1 = parent.local.min + aMax * psize;
    // sizeDelta adds to the span between the anchors: anchors 0 and 1 in a 1280-wide parent with
    // -40 give 1240, while equal anchors leave sizeDelta as the whole size.
    glm::vec2 size = (a1 - a0) + sizeDelta;
    glm::vec2 p = a0 + (a1 - a0) * pivot + pos + glm::vec2(t.localPosition());
    glm::vec2 s(t.localScale());

    UiFrame f;
    f.local = {p - size * pivot, p + size * (glm::vec2(1) - pivot)};
    // Keeps the pivot still on screen under scaling: with p = 100, s = 0.5 and an unscaled parent
    // at 0, the origin is 50, and 50 + 0.5 * 100 is 100 again.
    f.origin = parent.origin + parent.scale * (p - p * s);
    f.scale = parent.scale * s;
    return f;
}

bool UiLayout::frameOf(const GameObject& object, UiFrame& out) {
    // The nearest world anchor on the way up is a root; otherwise the topmost canvas is.
    const GameObject* root = nullptr;
    bool world = false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->getComponent<WorldAnchor>()) {
            root = o;
            world = true;
            break;
        }
        // The climb goes on from here, so a higher canvas replaces a nested one and an anchor
        // further up replaces both.
        if (o->getComponent<Canvas>()) root = o;
    }
    if (!root) return false;
    UiFrame f;
    if (world) {
        if (!worldFrame(*root->getComponent<WorldAnchor>(), f)) return false;
    } else {
        f = canvasFrame(*root->getComponent<Canvas>());
    }
    // Walk back down from the root to the object.
    const GameObject* chain[64];
    int n = 0;
    for (const GameObject* o = &object; o != root && n < 64; o = o->parent()) chain[n++] = o;
    for (int i = n - 1; i >= 0; --i) f = childFrame(f, *chain[i]);
    out = f;
    return true;
}

}  // namespace kv
