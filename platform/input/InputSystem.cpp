/*
 * Turns a backend's event stream into per-frame input state. beginFrame() clears last frame's
 * edges, applies touch endings held over from it, then polls the backend and sends each event
 * through apply(), and last packs the live touches for touch(). Held keys, buttons and the pointer
 * position carry over between frames. One finger at a time may drive the primary pointer, tracked
 * by driver_, and it shares mouse_[0] with the real mouse.
 */
#include "platform/input/InputSystem.hpp"

namespace kv {

namespace {
InputSystem* g_current = nullptr;
}

// Becomes the current system at once and remembers the one it displaced, so that the destructor
// can bring that one back.
InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : backend_(std::move(backend)) {
    previous_ = g_current;
    g_current = this;
    events_.reserve(64);
    deferred_.reserve(8);
    deferredNext_.reserve(8);
    text_.reserve(64);
}

InputSystem::~InputSystem() {
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::current() { return g_current; }

void InputSystem::beginFrame() {
    down_.reset();
    up_.reset();
    repeat_.reset();
    for (auto& b : mouse_) b.down = b.up = false;
    for (auto& a : actions_) a.down = a.up = false;
    pointerDelta_ = glm::vec2(0);
    scroll_ = 0;
    driverEndedThisFrame_ = false;
    text_.clear();
    focusLost_ = false;
    for (auto& s : slots_) {
        if (!s.used) continue;
        // An ended touch stays visible for the whole frame in which it ended and frees its slot
        // here.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) {
            s.used = false;
            continue;
        }
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = glm::vec2(0);
    }

    // Must follow the phase reset above: a held-over release would be put off again while its
    // touch is still Began. Swapping gives apply() a separate list to append to while this one is
    // being walked.
    std::swap(deferred_, deferredNext_);
    deferredNext_.clear();
    for (const auto& e : deferred_) apply(e);
    deferred_.clear();

    events_.clear();
    backend_->poll(events_);
    for (const auto& e : events_) apply(e);
    rebuildTouchList();
}

InputSystem::Slot* InputSystem::findSlot(int64_t device) {
    for (auto& s : slots_)
        if (s.used && s.device == device) return &s;
    return nullptr;
}

void InputSystem::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::KeyDown:
            if (!valid(e.key)) break;
            // A second down without a release counts as a repeat, so it makes no new down edge.
            if (held_[idx(e.key)] || e.repeat) {
                repeat_[idx(e.key)] = true;
            } else {
                down_[idx(e.key)] = true;
                held_[idx(e.key)] = true;
            }
            break;
        case InputEvent::KeyUp:
            if (!valid(e.key) || !held_[idx(e.key)]) break;
            held_[idx(e.key)] = false;
            up_[idx(e.key)] = true;
            break;
        case InputEvent::MouseDown:
            if (!validButton(e.button)) break;
            if (e.button == 0) driver_ = -1;  // a real mouse takes the primary pointer back
            pointer_ = e.position;
            mouse_[size_t(e.button)].press();
            break;
        case InputEvent::MouseUp:
            if (!validButton(e.button)) break;
            // Sums each step, so x going from 100 to 110 to 105 within a frame gives a delta of 5.
            pointerDelta_ += e.position - pointer_;
            pointer_ = e.position;
            mouse_[size_t(e.button)].release();
            break;
        case InputEvent::MouseMove:
            if (driver_ >= 0) break;  // a finger owns the pointer
            pointerDelta_ += e.position - pointer_;
            pointer_ = e.position;
            break;
        case InputEvent::MouseWheel:
            scroll_ += e.scroll;
            break;
        case InputEvent::TouchDown: {
            if (Slot* s = findSlot(e.finger)) {  // a repeated down: treat as movement
                s->touch.deltaPosition += e.position - s->touch.position;
                s->touch.position = e.position;
                break;
            }
            int free = -1;
            for (int i = 0; i < kMaxTouches && free < 0; ++i)
                if (!slots_[size_t(i)].used) free = i;
            if (free < 0) break;  // more fingers than anyone has
            Slot& s = slots_[size_t(free)];
            // fingerId is the slot index, 0 to 9, not the device's own id, which only serves to
            // find the slot again.
            s = Slot{true, e.finger, Touch{free, e.position, glm::vec2(0), TouchPhase::Began}};
            // While one finger drives the pointer, others leave it alone, as does a finger that
            // lands while mouse button 0 is held.
            if (driver_ < 0 && !mouse_[0].held) {
                driver_ = free;
                pointer_ = e.position;  // a jump, not a drag
                mouse_[0].press();
            }
            break;
        }
        case InputEvent::TouchMove: {
            Slot* s = findSlot(e.finger);
            if (!s || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) break;
            s->touch.deltaPosition += e.position - s->touch.position;
            s->touch.position = e.position;
            // Began outlasts a move in the same frame, so the start of the touch is not hidden.
            if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
            if (driver_ == s->touch.fingerId) {
                pointerDelta_ += e.position - pointer_;
                pointer_ = e.position;
            }
            break;
        }
        case InputEvent::TouchUp:
        case InputEvent::TouchCancel: {
            Slot* s = findSlot(e.finger);
            if (!s || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) break;
            // With down and up both in frame 5, Began shows in frame 5, the stored event ends the
            // touch in frame 6, and the slot is freed in frame 7.
            if (s->touch.phase == TouchPhase::Began) {
                deferredNext_.push_back(e);  // let the game see the touch begin first
                break;
            }
            s->touch.deltaPosition += e.position - s->touch.position;
            s->touch.position = e.position;
            s->touch.phase = e.type == InputEvent::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (driver_ == s->touch.fingerId) {
                pointerDelta_ += e.position - pointer_;
                pointer_ = e.position;
                mouse_[0].release();
                driver_ = -1;
                // Keeps pointerFromTouch() true in the release frame, although driver_ is already
                // cleared.
                driverEndedThisFrame_ = true;
            }
            break;
        }
        case InputEvent::ActionDown:
            if (int(e.action) < kActionCount) actions_[size_t(e.action)].press();
            break;
        case InputEvent::ActionUp:
            if (int(e.action) < kActionCount) actions_[size_t(e.action)].release();
            break;
        case InputEvent::Text:
            text_ += e.text;
            break;
        case InputEvent::Quit:
            // beginFrame() does not reset this, so a quit request stays set.
            quit_ = true;
            break;
        case InputEvent::FocusLost:
            focusLost_ = true;
            break;
    }
}

// Packs used slots in slot order, so an index is not a fingerId: with slots 0 and 2 in use,
// touch(1) has fingerId 2.
void InputSystem::rebuildTouchList() {
    touchCount_ = 0;
    for (const auto& s : slots_)
        if (s.used) touches_[size_t(touchCount_++)] = s.touch;
}

const Touch& InputSystem::touch(int i) const {
    static const Touch none{};
    return i >= 0 && i < touchCount_ ? touches_[size_t(i)] : none;
}

// Moving 12 pixels right reads 1.2 on "Mouse X". Opposite keys cancel to 0, and holding both Right
// and D still gives 1.
float InputSystem::axis(std::string_view name) const {
    if (name == "Mouse X") return pointerDelta_.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return pointerDelta_.y * kMouseAxisPerPixel;
    auto digital = [this](Key neg1, Key neg2, Key pos1, Key pos2) {
        float v = 0;
        if (key(pos1) || key(pos2)) v += 1;
        if (key(neg1) || key(neg2)) v -= 1;
        return v;
    };
    if (name == "Horizontal") return digital(Key::Left, Key::A, Key::Right, Key::D);
    if (name == "Vertical") return digital(Key::Down, Key::S, Key::Up, Key::W);
    return 0;
}

void InputSystem::setTextInput(bool active) {
    // The backend hears only of changes, so repeating the same value costs it nothing.
    if (active == textInputActive_) return;
    textInputActive_ = active;
    backend_->setTextInput(active);
}

}  // namespace kv
