#pragma once
#include <string>

namespace korvane::signInStandIn {

// STAND-IN for the phone's game-services sign-in, which cannot run on a desktop. It answers with
// the e-mail address of its own setting (--sign-in-email on the command line); without one it
// answers as a device without a signed-in account does.
struct Result {
    bool success = false;
    std::string email;
};
inline constexpr double kAnswerSeconds = 0.9;

inline std::string& signedInEmail() {
    static std::string email;
    return email;
}
inline Result authenticate() {
    const std::string& email = signedInEmail();
    return {!email.empty(), email};
}

}  // namespace korvane::signInStandIn
