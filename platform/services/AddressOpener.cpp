#include "platform/services/AddressOpener.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.hpp"

namespace kv {

namespace {
AddressOpener::Launcher g_standIn;

// Detached: the middle process exits at once, so the opener is nobody's child and the game never
// collects it or waits for it.
bool launch(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // Borrowed pointers: args has to outlive the fork and execvp.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t middle = fork();
    if (middle < 0) return false;
    if (middle == 0) {
        setsid();
        if (fork() == 0) {
            const int null = open("/dev/null", O_RDWR);
            if (null >= 0) dup2(null, 0), dup2(null, 1), dup2(null, 2);
            execvp(argv[0], argv.data());
            // _exit, unlike exit, leaves alone the atexit handlers and stdio buffers copied from
            // the game.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(middle, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

bool AddressOpener::acceptable(const std::string& address) {
    if (address.empty() || address.front() == '-') return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get refused.
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool AddressOpener::open(const std::string& address) {
    if (!acceptable(address)) {
        Log::write("not opening a malformed address");
        return false;
    }
    const std::vector<std::string> argv{program(), address};
    if (g_standIn) {
        g_standIn(argv);
        return true;
    }
    return launch(argv);
}

void AddressOpener::setStandIn(Launcher launcher) { g_standIn = std::move(launcher); }

}  // namespace kv
