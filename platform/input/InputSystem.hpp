#pragma once
#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/System.hpp"
#include "platform/input/Action.hpp"
#include "platform/input/InputBackend.hpp"
#include "platform/input/Key.hpp"
#include "platform/input/Touch.hpp"

namespace kv {

// Gathers this frame's input from its backend at the start of the frame and keeps the state the
// game queries through Input. Add it before any system that reads input (the user interface).
//
// Edges: a key (button, action) is "down" in the frame its press arrived, "up" in the frame its
// release arrived, and held from the press until the release; a press and release inside one
// frame reads as down, held and up in that frame. A touch that begins and ends within one frame
// ends in the next, so its Began phase is always seen.
//
// The first finger down also drives mouse button 0 and mousePosition(), so the game's "primary
// pointer" is the mouse on a desktop and the first finger on a phone.
class InputSystem : public System {
public:
    static constexpr int kMaxTouches = 10;
    static constexpr int kMouseButtons = 3;
    // "Mouse X"/"Mouse Y": pointer movement this frame in drawable pixels times this.
    static constexpr float kMouseAxisPerPixel = 0.1f;

    explicit InputSystem(std::unique_ptr<InputBackend> backend);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    static InputSystem* current();  // the most recently made one that is still alive

    void beginFrame() override;
    void sceneLoaded() override {}

    InputBackend& backend() { return *backend_; }
    template <class T>
    T* backendAs() {
        return dynamic_cast<T*>(backend_.get());
    }

    bool key(Key k) const { return valid(k) && (held_[idx(k)] || down_[idx(k)]); }
    bool keyDown(Key k) const { return valid(k) && down_[idx(k)]; }
    bool keyUp(Key k) const { return valid(k) && up_[idx(k)]; }
    bool keyRepeat(Key k) const { return valid(k) && repeat_[idx(k)]; }  // auto-repeat this frame
    bool anyKeyDown() const { return down_.any(); }

    bool mouseButton(int b) const { return validButton(b) && (mouse_[b].held || mouse_[b].down); }
    bool mouseButtonDown(int b) const { return validButton(b) && mouse_[b].down; }
    bool mouseButtonUp(int b) const { return validButton(b) && mouse_[b].up; }
    glm::vec2 mousePosition() const { return pointer_; }
    glm::vec2 mouseDelta() const { return pointerDelta_; }
    float mouseScroll() const { return scroll_; }  // wheel notches this frame, positive up
    // True while the primary pointer is a finger's (the user interface then reads the touches).
    bool pointerFromTouch() const { return driver_ >= 0 || driverEndedThisFrame_; }

    int touchCount() const { return touchCount_; }
    const Touch& touch(int i) const;

    bool action(Action a) const { return actions_[size_t(a)].held || actions_[size_t(a)].down; }
    bool actionDown(Action a) const { return actions_[size_t(a)].down; }
    bool actionUp(Action a) const { return actions_[size_t(a)].up; }

    float axis(std::string_view name) const;
    std::string_view text() const { return text_; }
    bool quitRequested() const { return quit_; }
    bool focusLost() const { return focusLost_; }  // this frame
    void setTextInput(bool active);

private:
    struct Edge {
        bool held = false, down = false, up = false;
        void press() {
            if (!held) down = true;
            held = true;
        }
        void release() {
            if (held) up = true;
            held = false;
        }
    };
    struct Slot {
        bool used = false;
        int64_t device = 0;
        Touch touch;
    };

    static bool valid(Key k) { return k != Key::None && int(k) < kKeyCount; }
    static size_t idx(Key k) { return size_t(k); }
    static bool validButton(int b) { return b >= 0 && b < kMouseButtons; }

    void apply(const InputEvent& e);
    Slot* findSlot(int64_t device);
    void rebuildTouchList();

    std::unique_ptr<InputBackend> backend_;
    InputSystem* previous_ = nullptr;
    std::vector<InputEvent> events_, deferred_, deferredNext_;

    std::bitset<kKeyCount> held_, down_, up_, repeat_;
    std::array<Edge, kMouseButtons> mouse_{};
    std::array<Edge, kActionCount> actions_{};
    glm::vec2 pointer_{0}, pointerDelta_{0};
    float scroll_ = 0;
    int driver_ = -1;  // touch slot that drives the primary pointer
    bool driverEndedThisFrame_ = false;
    std::array<Slot, kMaxTouches> slots_{};
    std::array<Touch, kMaxTouches> touches_{};
    int touchCount_ = 0;
    std::string text_;
    bool quit_ = false;
    bool focusLost_ = false;
    bool textInputActive_ = false;
};

}  // namespace kv
