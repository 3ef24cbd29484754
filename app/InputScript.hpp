#pragma once
#include <string>
#include <vector>

#include "app/CombatActions.hpp"
#include "app/Options.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace korvane {

// Plays the command line's --press and --hold actions into the scripted input, frame by frame.
// An action is "jump" (the on-screen jump control, pressed with the pointer), one of the fighting
// actions (CombatActions), a key name ("W", "Space"), or the operation a shown button is bound to
// ("ComeBack"), clicked as a pointer would.
class InputScript {
public:
    InputScript(std::vector<ScriptedAction> actions, kv::ScriptedInput& input);

    // One more action, from a frame not yet run.
    void add(ScriptedAction a) { actions_.push_back(std::move(a)); }

    // Called before frame `frame` (1 for the first frame of the run) runs.
    void beforeFrame(kv::Engine& engine, long frame);

    // A well-formed ACTION@FRAME or ACTION@FROM-TO; false with a message otherwise.
    static bool parse(const std::string& text, bool hold, ScriptedAction& out, std::string& error);
    // A well-formed NAME=VALUE@FRAME; false with a message otherwise.
    static bool parseDrag(const std::string& text, ScriptedAction& out, std::string& error);

private:
    void start(kv::Engine& engine, const ScriptedAction& a, long frame);
    void finish(const ScriptedAction& a);
    bool jumpControlCentre(kv::Engine& engine, glm::vec2& at) const;
    void drag(kv::Engine& engine, const ScriptedAction& a, long frame);

    std::vector<ScriptedAction> actions_;
    kv::ScriptedInput& input_;
    CombatActions combat_{input_};
    glm::vec2 jumpPointer_{0};
    glm::vec2 dragPointer_{0};
};

}  // namespace korvane
