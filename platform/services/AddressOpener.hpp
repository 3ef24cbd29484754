#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kv {

// Opens an address or a file with the desktop's opener (xdg-open), which hands it to the browser,
// the store or the picture viewer. The address is passed as one argument of an argument vector and
// no shell ever reads it, so nothing in it can become a command. The game does not wait for the
// opener; what it does with the address is the desktop's business.
class AddressOpener {
public:
    using Launcher = std::function<void(const std::vector<std::string>& argv)>;

    // False for an address that is empty, starts like an option or holds a control character, and
    // when the opener cannot be started.
    static bool open(const std::string& address);
    static bool acceptable(const std::string& address);
    // In place of the desktop (tests, headless runs): receives the argument vector instead.
    // Null: the desktop again.
    static void setStandIn(Launcher launcher);
    static const char* program() { return "xdg-open"; }
};

}  // namespace kv
