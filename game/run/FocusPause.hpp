#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// Pauses a run when the game goes to the background (the window loses focus or is minimised),
// as a phone game does on the home button; the player resumes with the pause screen's button,
// also when an enemy's introduction was up as it went (the run stays paused after it).
class FocusPause : public kv::Component {
public:
    void update() override;
};

}  // namespace korvane
