#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace korvane {

// Escape (the phone's back button reads as Escape too) and a game controller's Start press
// whichever pause control is shown, so they do just what a click would: pause, resume, or
// nothing while a panel has hidden both.
class PauseKeys : public kv::Component {
public:
    std::string operation;  // what the pause and resume controls are bound to

    void update() override;
};

}  // namespace korvane
