#pragma once
#include <string_view>

namespace kv {

// Controller inputs that the game asks for by name: the A button jumps, the right trigger fires,
// the X button calls the ultimate, Start pauses.
enum class Action { Jump, Fire, Ultimate, Pause, Count };

inline constexpr int kActionCount = int(Action::Count);

inline std::string_view actionName(Action a) {
    switch (a) {
        case Action::Jump: return "jump";
        case Action::Fire: return "fire";
        case Action::Ultimate: return "ultimate";
        case Action::Pause: return "pause";
        default: return "";
    }
}

inline bool actionFromName(std::string_view name, Action& out) {
    for (int i = 0; i < kActionCount; ++i)
        if (actionName(Action(i)) == name) {
            out = Action(i);
            return true;
        }
    return false;
}

}  // namespace kv
