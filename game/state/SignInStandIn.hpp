#pragma once
#include <string>

namespace korvane::signInStandIn {

// STAND-IN for the phone's game-services sign-in, which cannot run on a desktop: it always
// answers as a device without a signed-in account does. The online work replaces it.
struct Result {
    bool success = false;
    std::string email;
};
inline constexpr double kAnswerSeconds = 0.9;
inline Result authenticate() { return {}; }

}  // namespace korvane::signInStandIn
