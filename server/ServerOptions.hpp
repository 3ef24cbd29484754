/*
 * Gathers the start-up settings in one struct whose initialisers are the defaults that hold when
 * an option is not given.
 */
#pragma once
#include <optional>
#include <string>

#include "server/HttpServer.hpp"
#include "server/Leaderboard.hpp"

namespace korvane::server {

struct ServerOptions {
    bool help = false;
    std::string host = "127.0.0.1";  // loopback unless told otherwise
    unsigned short port = 8080;
    std::string db = "sqlite:leaderboard.sqlite";
    int threads = 4;
    std::string logFile;  // empty: stderr; "-": no request log
    ServiceOptions service{};
    ServerLimits limits{};
};

// Returns nothing for a bad command line, with the reason in `error`; otherwise `error` is left
// untouched.
std::optional<ServerOptions> parseServerOptions(int argc, char** argv, std::string& error);
std::string serverHelpText();

}  // namespace korvane::server
