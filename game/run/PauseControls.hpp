#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

class GameManager;

// The run's pause and resume controls, kept honest. Escape (the phone's back button reads as
// Escape too) and a game controller's Start press whichever of the two is shown, so they do just
// what a click would. While a panel holds the run still (the skill announcement, an enemy's
// introduction, the end panel) both are hidden: that panel owns the freeze, and no pause toggle
// may release it. A player's pause taken before the panel opened shows again once it has gone.
class PauseControls : public kv::Component {
public:
    kv::Ref<kv::GameObject> controls;  // the "Pause" object: the pause button and the paused view
    GameManager* gm = nullptr;
    std::string operation;  // what both controls are bound to

    void update() override;
    void lateUpdate() override;  // after every update, so a panel that opened hides them at once

    bool panelHoldsTheRun() const;
    bool runOver() const;
};

}  // namespace korvane
