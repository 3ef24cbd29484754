/*
 * Flattens the trees under the canvases and world anchors into nodes_, a back-to-front list that
 * is read forwards to paint and backwards to find what a pointer hits. beginFrame feeds touches or
 * the mouse through down, held and up, which keep one Track per pressed pointer from press to
 * release, and then passes typed text to the focused field. Pointer handling shares one layout
 * within beginFrame, while lookups, hitTest and drawing each lay out again because objects may
 * have changed since. The focused field, the lit control and the open list are kept as Refs
 * between frames.
 */
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

#include "platform/core/Screen.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiElement.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/WorldAnchor.hpp"

namespace kv {

namespace {
// The system built last; each one remembers its predecessor in previous_, so they nest like a
// stack.
UiSystem* g_current = nullptr;

// Starts at the parent, so an object's own component does not count as being under one.
bool under(const GameObject& o, bool (*has)(const GameObject&)) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (has(*p)) return true;
    return false;
}
bool hasCanvasOrAnchor(const GameObject& o) { return o.getComponent<Canvas>() || o.getComponent<WorldAnchor>(); }
}  // namespace

UiSystem::UiSystem() {
    previous_ = g_current;
    g_current = this;
    nodes_.reserve(256);
    drawList_.quads.reserve(1024);
    worldRoots_.reserve(64);
    canvasRoots_.reserve(16);
}

UiSystem::~UiSystem() {
    // A system destroyed while a newer one is current leaves g_current alone.
    if (g_current == this) g_current = previous_;
}

UiSystem* UiSystem::current() { return g_current; }

// ---- Layout --------------------------------------------------------------------------------

void UiSystem::layout() {
    nodes_.clear();

    findWorldRoots();
    for (auto& [depth, a] : worldRoots_) {
        UiFrame f;
        // The result needs no check here: findWorldRoots kept only the anchors for which this same
        // call succeeded.
        UiLayout::worldFrame(*a, f);
        walk(a->gameObject(), f);
    }

    findCanvasRoots();
    for (Canvas* c : canvasRoots_) walk(c->gameObject(), UiLayout::canvasFrame(*c));

    // The open list goes in last, blocker first and items after it, so a backward search meets the
    // items, then the blocker, then everything else. These nodes have no object, which is how
    // painting and the button lookups know to pass over them.
    closeStaleDropdown();
    if (Dropdown* d = open_.get()) {
        UiFrame f;
        if (UiLayout::frameOf(d->gameObject(), f)) {
            Node blocker;
            // Covers the whole screen, so a press beside the list hits the blocker and not the
            // control beneath it.
            blocker.rect = {glm::vec2(0), glm::vec2(float(Screen::width), float(Screen::height))};
            blocker.catches = true;
            blocker.item = kBlocker;
            nodes_.push_back(blocker);
            ScreenRect own = f.screen();
            for (int i = 0; i < int(d->options.size()); ++i) {
                Node n;
                n.frame = f;
                n.rect = d->itemRect(own, i);
                n.catches = true;
                n.item = i;
                nodes_.push_back(n);
            }
        }
    }
}

void UiSystem::findWorldRoots() {
    worldRoots_.clear();
    // Grows only as labels are built; with room, so that each new one does not grow it again.
    if (const size_t labels = WorldAnchor::all().size(); worldRoots_.capacity() < labels)
        worldRoots_.reserve(std::max<size_t>(64, labels * 2));
    for (WorldAnchor* a : WorldAnchor::all()) {
        if (!a->isActiveAndEnabled()) continue;
        UiFrame f;
        float depth = 0;
        // Anchors without a frame this time are left out, and with them their whole subtree, since
        // walk does not enter an anchor from above.
        if (UiLayout::worldFrame(*a, f, &depth)) worldRoots_.push_back({depth, a});
    }
    // Farther labels first, so nearer ones cover them.
    std::sort(worldRoots_.begin(), worldRoots_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
}

void UiSystem::findCanvasRoots() {
    canvasRoots_.clear();
    // A canvas nested under another canvas or an anchor is reached by the walk from that outer
    // root; listing it here as well would lay it out twice.
    for (Canvas* c : Canvas::all())
        if (c->isActiveAndEnabled() && !under(c->gameObject(), hasCanvasOrAnchor)) canvasRoots_.push_back(c);
    // Insertion sort: stable without a buffer, and there are only a few canvases.
    for (size_t i = 1; i < canvasRoots_.size(); ++i)
        for (size_t j = i; j > 0 && canvasRoots_[j - 1]->sortOrder > canvasRoots_[j]->sortOrder; --j)
            std::swap(canvasRoots_[j - 1], canvasRoots_[j]);
}

void UiSystem::closeStaleDropdown() {
    Dropdown* d = open_.get();
    if (d && (!d->isOpen() || !d->gameObject().activeInHierarchy())) {
        d->hide();
        open_.reset();
    }
}

// Several fingers in one beginFrame share a single layout; the flag is cleared at both ends of
// beginFrame so that the result does not outlive it.
void UiSystem::layoutForPointers() {
    if (laidOutForPointers_) return;
    layout();
    laidOutForPointers_ = true;
}

// Adds the parent before its children, which gives the drawing order. Testing activeSelf is
// enough, because an inactive object ends the descent and nothing below it is visited.
void UiSystem::walk(GameObject& o, const UiFrame& f) {
    addNode(o, f);
    for (GameObject* c : o.children()) {
        if (!c->activeSelf() || c->destroyed()) continue;
        if (c->getComponent<WorldAnchor>()) continue;  // laid out as a root of its own
        walk(*c, UiLayout::childFrame(f, *c));
    }
}

bool UiSystem::catchesPointer(const GameObject& o) {
    // The UiRect and the elements may stand in either order among the components, so both answers
    // are gathered before they are combined. Without a UiRect, the elements alone decide.
    bool target = true, catches = false;
    for (const auto& c : o.components()) {
        if (auto* r = componentAs<UiRect>(c.get())) target = r->raycastTarget;
        else if (auto* e = componentAs<UiElement>(c.get()); e && e->enabled && e->catchesPointer())
            catches = true;
    }
    return catches && target;
}

void UiSystem::addNode(GameObject& o, const UiFrame& f) {
    Node n;
    n.object = &o;
    n.frame = f;
    n.rect = f.screen();
    // Objects that do not catch the pointer still get a node, since painting uses the same list.
    n.catches = catchesPointer(o);
    nodes_.push_back(n);
}

// The layout's order walked backwards, stopping at the first hit: the frontmost controls are
// found without laying out what lies behind them.
GameObject* UiSystem::frontmostIn(GameObject& o, const UiFrame& f, glm::vec2 p) {
    const auto& children = o.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject* c = *it;
        if (!c->activeSelf() || c->destroyed() || c->getComponent<WorldAnchor>()) continue;
        if (GameObject* hit = frontmostIn(*c, UiLayout::childFrame(f, *c), p)) return hit;
    }
    // The object itself comes after its children because they are drawn over it. A child is tried
    // even when the point lies outside its parent's rectangle, just as hitIndex would find it.
    return f.screen().contains(p) && catchesPointer(o) ? &o : nullptr;
}

GameObject* UiSystem::frontmostAt(glm::vec2 p) {
    if (laidOutForPointers_ || open_) {
        // The open list's blocker and items are laid out with the rest.
        layoutForPointers();
        const int i = hitIndex(p);
        // Null also when the blocker or a list item is in front, so held treats the pointer as off
        // its control.
        return i < 0 ? nullptr : nodes_[size_t(i)].object;
    }
    // Canvases lie over the world labels, so they are searched first; when one is hit, the labels
    // need not be placed at all.
    findCanvasRoots();
    for (auto it = canvasRoots_.rbegin(); it != canvasRoots_.rend(); ++it)
        if (GameObject* hit = frontmostIn((*it)->gameObject(), UiLayout::canvasFrame(**it), p)) return hit;
    findWorldRoots();
    for (auto it = worldRoots_.rbegin(); it != worldRoots_.rend(); ++it) {
        UiFrame f;
        UiLayout::worldFrame(*it->second, f);
        if (GameObject* hit = frontmostIn(it->second->gameObject(), f, p)) return hit;
    }
    return nullptr;
}

// With nodes panel (catches), button (catches), label (does not) all under the point, the search
// skips index 2 and returns 1. Gives -1 when nothing catches.
int UiSystem::hitIndex(glm::vec2 p) const {
    for (int i = int(nodes_.size()) - 1; i >= 0; --i)
        if (nodes_[size_t(i)].catches && nodes_[size_t(i)].rect.contains(p)) return i;
    return -1;
}

// Lets a press on a picture or other child inside a control count for the control. Null in gives
// null out, which covers list items.
GameObject* UiSystem::targetOf(GameObject* hit) const {
    for (GameObject* o = hit; o; o = o->parent())
        if (o->getComponent<Selectable>()) return o;
    return hit;
}

GameObject* UiSystem::hitTest(glm::vec2 pixel) {
    layout();
    int i = hitIndex(pixel);
    return i < 0 ? nullptr : nodes_[size_t(i)].object;
}

// ---- Pointers ------------------------------------------------------------------------------

void UiSystem::beginFrame() {
    laidOutForPointers_ = false;
    // Needed here too, since a frame without pointer activity may run no layout to do it.
    closeStaleDropdown();
    // Pressed looks are re-earned each frame by a pointer held over its control.
    for (auto& t : tracks_)
        if (auto* c = t.control.get()) c->pressed_ = false;
    if (InputSystem* in = InputSystem::current()) {
        // Pointers go first, so a press that moves the focus decides which field gets this frame's
        // text.
        pointers(*in);
        textEntry(*in);
    }
    laidOutForPointers_ = false;  // later lookups in the frame lay out afresh
}

void UiSystem::pointers(const InputSystem& in) {
    // Touch input leaves the mouse branch out entirely, so a finger that also drives the primary
    // pointer is not handled twice.
    if (in.touchCount() > 0 || in.pointerFromTouch()) {
        for (int i = 0; i < in.touchCount(); ++i) {
            const Touch& t = in.touch(i);
            switch (t.phase) {
                case TouchPhase::Began: down(t.fingerId, t.position); break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary: held(t.fingerId, t.position); break;
                case TouchPhase::Ended: up(t.fingerId, t.position, true); break;
                case TouchPhase::Canceled: up(t.fingerId, t.position, false); break;
            }
        }
        return;
    }
    glm::vec2 p = in.mousePosition();
    if (in.mouseDelta() != glm::vec2(0)) hover(p);  // a still mouse keeps what it lit
    // Press and release are tested separately, so a click that begins and ends within one frame
    // runs both down and up. The mouse uses id -1.
    if (in.mouseButtonDown(0)) down(-1, p);
    else if (in.mouseButton(0)) held(-1, p);
    if (in.mouseButtonUp(0)) up(-1, p, true);
}

// The mouse over a control lights it; a finger has no hover.
void UiSystem::hover(glm::vec2 p) {
    layoutForPointers();
    Selectable* now = nullptr;
    const int hit = hitIndex(p);
    // Over the open list the node's object is null, so no target is found and the control lit
    // before goes dark. If a target has several Selectables, the last one is lit.
    if (GameObject* target = hit >= 0 ? targetOf(nodes_[size_t(hit)].object) : nullptr)
        for (const auto& c : target->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get())) now = s;
    if (Selectable* before = hovered_.get(); before && before != now) before->hovered_ = false;
    if (now) now->hovered_ = true;
    hovered_ = now;
}

// A free slot has id INT_MIN, so track(INT_MIN) finds room for a new press.
UiSystem::Track* UiSystem::track(int id) {
    for (auto& t : tracks_)
        if (t.id == id) return &t;
    return nullptr;
}

void UiSystem::down(int id, glm::vec2 p) {
    if (Track* stale = track(id)) *stale = Track{};  // a down we never saw come up
    Track* t = track(INT_MIN);
    // With all 12 slots taken the press is dropped, and held and up then ignore that pointer
    // because they find no track for it.
    if (!t) return;
    layoutForPointers();
    int hit = hitIndex(p);
    const Node* n = hit >= 0 ? &nodes_[size_t(hit)] : nullptr;

    if (open_ && !(n && n->item >= 0)) {
        // A press outside an open list only closes it.
        closeDropdown();
        // Without a blocker node, as when the drop-down has no frame, the press closes the list
        // and still goes on to what it hit.
        if (n && n->item == kBlocker) return;
    }
    // Only the item index is remembered; the choice is made in up.
    if (n && n->item >= 0) {
        *t = Track{id, {}, {}, p, p, n->item};
        return;
    }

    GameObject* target = n ? targetOf(n->object) : nullptr;
    // A press anywhere but on the focused field ends the edit, empty space included.
    if (InputField* f = focused_.get(); f && (!target || target->getComponent<InputField>() != f)) focus(nullptr);
    if (!target) return;

    *t = Track{id, target, target->getComponent<Selectable>(), p, p, -1};
    if (auto* c = t->control.get()) c->pressed_ = c->isInteractable();
    if (auto* field = target->getComponent<InputField>(); field && field->isInteractable()) focus(field);
    send(*target, Phase::Down, {id, p, p, glm::vec2(0), target});
}

void UiSystem::held(int id, glm::vec2 p) {
    Track* t = track(id);
    if (!t) return;
    // Measured from the previous position: from x 100 to 104 to 110 gives 4, then 6, while
    // t->press stays at 100.
    glm::vec2 delta = p - t->last;
    t->last = p;
    GameObject* target = t->target.get();
    if (!target) return;
    if (Selectable* c = t->control.get()) {
        GameObject* hit = frontmostAt(p);
        // Only the pressed look depends on the pointer being over the control; onDrag is called
        // regardless, so a drag goes on beyond the control's edge.
        c->pressed_ = c->isInteractable() && hit && targetOf(hit) == target;
        c->onDrag({id, p, t->press, delta, target});
    }
}

void UiSystem::up(int id, glm::vec2 p, bool click) {
    Track* t = track(id);
    if (!t) return;
    // The slot is copied and freed before any handler runs, so a handler that changes tracks_, for
    // instance through sceneLoaded, cannot disturb this release.
    Track done = *t;
    *t = Track{};
    if (auto* c = done.control.get()) c->pressed_ = false;

    layoutForPointers();
    int hit = hitIndex(p);
    const Node* n = hit >= 0 ? &nodes_[size_t(hit)] : nullptr;
    if (done.item >= 0) {
        // Down on item 2 and up on item 3 chooses nothing and leaves the list open.
        if (click && n && n->item == done.item)
            if (Dropdown* d = open_.get()) {
                // Closed before the value is set, so anything setValue sets off sees no open
                // drop-down.
                closeDropdown();
                d->setValue(done.item);
            }
        return;
    }
    GameObject* target = done.target.get();
    if (!target || !target->activeInHierarchy()) return;
    PointerEvent e{id, p, done.press, p - done.last, target};
    send(*target, Phase::Up, e);
    // A cancelled touch gets its up but no click. Activity is checked again because the up handler
    // may have hidden the target.
    if (click && n && n->object && targetOf(n->object) == target && target->activeInHierarchy()) clicked(*target, e);
}

void UiSystem::send(GameObject& target, Phase phase, const PointerEvent& e) {
    // By index: a handler may add components to the object.
    const auto& comps = target.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Tested just before each call, so a handler can switch off a later component and keep the
        // event from it.
        if (!c->enabled) continue;
        switch (phase) {
            case Phase::Down: c->onPointerDown(e); break;
            case Phase::Up: c->onPointerUp(e); break;
            case Phase::Click: c->onPointerClick(e); break;
        }
    }
}

void UiSystem::clicked(GameObject& target, const PointerEvent& e) { send(target, Phase::Click, e); }

void UiSystem::textEntry(const InputSystem& in) {
    InputField* f = focused_.get();
    if (!f) return;
    if (!f->isInteractable()) {
        focus(nullptr);
        return;
    }
    // Text is inserted before Backspace and Return are looked at, so characters typed in the same
    // frame as Return are kept.
    if (!in.text().empty()) f->insert(in.text());
    if (in.keyDown(Key::Backspace) || in.keyRepeat(Key::Backspace)) f->backspace();
    if (in.keyDown(Key::Return) || in.keyDown(Key::Escape)) focus(nullptr);
}

// ---- Focus and the open list ------------------------------------------------------------

InputField* UiSystem::focusedField() const { return focused_.get(); }
Dropdown* UiSystem::openDropdown() const { return open_.get(); }

void UiSystem::focus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Set before endEdit, so that a fieldLeft call for the old field during it would not match and
    // would leave the new focus in place.
    focused_ = field;
    if (old) old->endEdit();
    if (field) field->focused_ = true;
    Input::setTextInputActive(field != nullptr);
}

void UiSystem::fieldLeft(InputField& f) {
    // A field that is not focused changes nothing here, so text input stays on for the one that
    // is.
    if (focused_.get() == &f) {
        focused_.reset();
        Input::setTextInputActive(false);
    }
}

void UiSystem::dropdownOpened(Dropdown& d) {
    // Hides the previous list, so that at most one is tracked as open; reopening the same one does
    // not hide it.
    if (Dropdown* old = open_.get(); old && old != &d) old->hide();
    open_ = &d;
}

void UiSystem::closeDropdown() {
    if (Dropdown* d = open_.get()) d->hide();
    open_.reset();
}

void UiSystem::sceneLoaded() {
    // A pointer still held from before has no track afterwards, so its drag and release reach
    // nothing in the new scene.
    tracks_.fill(Track{});
    hovered_ = {};
    focus(nullptr);
    closeDropdown();
}

// ---- Buttons by operation ------------------------------------------------------------------

namespace {
// Does not ask whether something else covers the control; the frontmost bound one is returned even
// if a panel lies over it.
template <class Control, class Nodes>
Control* frontmostBound(const Nodes& nodes, std::string_view operation) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->object) continue;
        for (const auto& c : it->object->components())
            if (auto* b = componentAs<Control>(c.get()); b && b->isInteractable() && b->boundTo(operation))
                return b;
    }
    return nullptr;
}
}  // namespace

Button* UiSystem::findButtonFor(std::string_view operation) {
    layout();
    return frontmostBound<Button>(nodes_, operation);
}

Selectable* UiSystem::findControlFor(std::string_view operation) {
    layout();
    return frontmostBound<Selectable>(nodes_, operation);
}

// Appends to out without clearing it, and an operation bound to two buttons appears twice.
void UiSystem::shownOperations(std::vector<std::string>& out) {
    layout();
    for (const Node& n : nodes_) {
        if (!n.object) continue;
        for (const auto& c : n.object->components())
            if (auto* b = componentAs<Button>(c.get()); b && b->isInteractable())
                out.insert(out.end(), b->boundOperations.begin(), b->boundOperations.end());
    }
}

// Goes straight to the handlers without a Track or hit test, so a covered button is pressed too,
// and neither the focus nor an open list changes here. Each step checks that the object is still
// active, yet the result stays true if the down handler hides it.
bool UiSystem::click(Button& button) {
    GameObject& o = button.gameObject();
    if (!o.activeInHierarchy() || !button.isInteractable()) return false;
    UiFrame f;
    glm::vec2 p = UiLayout::frameOf(o, f) ? f.screen().center() : glm::vec2(0);
    PointerEvent e{-1, p, p, glm::vec2(0), &o};
    send(o, Phase::Down, e);
    if (o.activeInHierarchy()) send(o, Phase::Up, e);
    if (o.activeInHierarchy()) clicked(o, e);
    return true;
}

// ---- Drawing -------------------------------------------------------------------------------

void UiSystem::render() {
    if (drawing) buildDrawList();
}

void UiSystem::buildDrawList() {
    layout();
    drawList_.clear();
    const FontAtlas& font = FontAtlas::shared();
    drawList_.atlas = font.ready() ? &font.image() : nullptr;
    UiPainter painter(drawList_, font, float(Screen::height));
    for (const Node& n : nodes_) {
        if (!n.object) continue;
        const auto& comps = n.object->components();
        // Collected in a pass of its own, since a control may come after the image it tints. Tints
        // multiply: two of 0.5 give 0.25. They colour this object's elements, not its children's.
        glm::vec4 tint(1);
        for (const auto& c : comps)
            if (auto* s = componentAs<Selectable>(c.get()); s && s->enabled) tint *= s->tint();
        for (const auto& c : comps)
            if (auto* e = componentAs<UiElement>(c.get()); e && e->enabled) e->paint(painter, n.frame, tint);
    }
    // Painted after all nodes, so the list covers them.
    if (Dropdown* d = open_.get()) {
        UiFrame f;
        if (UiLayout::frameOf(d->gameObject(), f)) d->paintList(painter, f);
    }
}

}  // namespace kv
