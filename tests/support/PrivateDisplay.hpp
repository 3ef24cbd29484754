#pragma once
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace korvane::testing {

// An X server of the test's own (Xvfb, which picks a free display number itself), so that no other
// window comes up on its screen: a window that does takes the focus, and a run that loses the focus
// pauses, as it should for a player. Without Xvfb the test's own DISPLAY is used.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int said[2];
        if (pipe(said) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // a test killed at its time limit leaves no server
            dup2(said[1], 3);
            if (const int null = open("/dev/null", O_RDWR); null >= 0) dup2(null, 1), dup2(null, 2);
            execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1920x1080x24", "-nolisten", "tcp", nullptr);
            _exit(127);
        }
        close(said[1]);
        std::string number;
        pollfd p{said[0], POLLIN, 0};
        char c;
        // The number comes once the server takes connections; a server that cannot start says nothing.
        while (pid_ > 0 && poll(&p, 1, 10000) == 1 && read(said[0], &c, 1) == 1 && c != '\n') number += c;
        close(said[0]);
        if (!number.empty()) name_ = ":" + number;
        else stop();
    }
    ~PrivateDisplay() { stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // "DISPLAY=:N " to put before a command, or "" to leave it on the test's own display.
    std::string prefix() const { return name_.empty() ? "" : "DISPLAY=" + name_ + " "; }

private:
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace korvane::testing
