#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace korvane {

// The fighting actions of --press and --hold, played as a player would make them:
//   fire          holds Space, the fire key
//   ultimate      presses Q: the thunder request, which waits for a charge if none is held
//   boost, wings  press the shown boost or wings button (usable only while one is owned)
//   joystick:X,Y  a finger on the aim stick, X and Y in [-1, 1] of its reach (up is +Y)
class CombatActions {
public:
    explicit CombatActions(kv::ScriptedInput& input) : input_(input) {}

    // False, with a message, for a joystick action whose X,Y is not two numbers in [-1, 1].
    static bool check(std::string_view action, std::string& error);
    // Play the first or the last frame of an action; false when the action is not one of these.
    bool start(kv::Engine& engine, std::string_view action, long frame, bool firstFrame);
    bool finish(std::string_view action);

private:
    static bool stickOffset(std::string_view action, glm::vec2& out);
    static constexpr int kStickFinger = 7;

    kv::ScriptedInput& input_;
    glm::vec2 stickAt_{0};
};

}  // namespace korvane
