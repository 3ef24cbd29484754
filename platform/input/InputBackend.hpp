#pragma once
#include <vector>

#include "platform/input/InputEvent.hpp"

namespace kv {

// Where input comes from: a device (SDL) or a script. poll appends what happened since the
// last poll.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void poll(std::vector<InputEvent>& out) = 0;
    // An on-screen keyboard or IME is shown only while a text field has focus.
    virtual void setTextInput(bool /*active*/) {}
};

}  // namespace kv
