#pragma once
// A real korvane-server on a free loopback port, for the tests that talk to it over HTTP.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.hpp"

namespace korvane::testing {

inline std::filesystem::path serverBinary() {
    return std::filesystem::path(KORVANE_BINARY_DIR) / "server" / "korvane-server";
}

class ServerProcess {
public:
    // Starts the server with `--listen 127.0.0.1:0` and the given options, and waits for the line
    // that names its port.
    explicit ServerProcess(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe failed");
        args.insert(args.begin(), {serverBinary().string(), "--listen", "127.0.0.1:0"});
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::string address = line.substr(13, line.find(' ', 13) - 13);  // after "listening on "
        const auto colon = address.rfind(':');
        if (line.rfind("listening on ", 0) != 0 || colon == std::string::npos) {
            stop();
            throw std::runtime_error("korvane-server did not start: '" + line + "'");
        }
        port_ = std::stoi(address.substr(colon + 1));
    }
    ~ServerProcess() { stop(); }
    ServerProcess(const ServerProcess&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // SIGTERM and wait; the exit status, or -1 when it had to be killed.
    int stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        int st = 0;
        for (int i = 0; i < 500; ++i) {
            if (waitpid(pid_, &st, WNOHANG) == pid_) {
                pid_ = 0;
                return status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, &st, 0);
        pid_ = 0;
        return status_ = -1;
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
    int status_ = 0;
};

}  // namespace korvane::testing
