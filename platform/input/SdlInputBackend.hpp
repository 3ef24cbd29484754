#pragma once
#include <functional>
#include <vector>

#include "platform/input/InputBackend.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace kv {

// Pumps SDL's event queue once a frame. The window is someone else's: it either hooks SDL with
// SDL_AddEventWatch or registers a listener here to hear about resizes and the like, since this
// backend drains the queue.
//
// Touches come from SDL_FINGER* (normalised, scaled to kv::Screen); mouse events that SDL makes
// up from touches are dropped, as InputSystem derives the primary pointer from the first finger
// itself. Mouse coordinates are window points, scaled to drawable pixels.
class SdlInputBackend : public InputBackend {
public:
    SdlInputBackend();
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    void poll(std::vector<InputEvent>& out) override;
    void setTextInput(bool active) override { wantText_ = active; }

    void addListener(std::function<void(const SDL_Event&)> fn) { listeners_.push_back(std::move(fn)); }

    // Turns one SDL event into ours; public so the translation can be checked without a device.
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);

private:
    void startControllers();
    void openController(int deviceIndex);
    void closeController(int instanceId);

    std::vector<std::function<void(const SDL_Event&)>> listeners_;
    std::vector<_SDL_GameController*> controllers_;
    bool wantText_ = false;
    bool fireHeld_ = false;
    unsigned initFlags_ = 0;
    int polls_ = 0;  // counted up to the second, which looks for controllers
};

Key keyFromSdl(int sdlKeycode);

}  // namespace kv
