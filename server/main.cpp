/*
 * Starts the server in steps that each need the one before: options, log, storage, ranking,
 * listening socket, and then the serving loop. A step that fails prints its reason and ends the
 * process with a non-zero status.
 */
#include <cstdio>
#include <sys/resource.h>

#include "server/HttpServer.hpp"
#include "server/Leaderboard.hpp"
#include "server/RequestLog.hpp"
#include "server/ServerOptions.hpp"
#include "server/Storage.hpp"

using namespace korvane::server;

namespace {
// Every connection is a descriptor; the soft limit of 1024 would cap the server well below what
// its connection limit promises.
void raiseDescriptorLimit() {
    rlimit r{};
    // Raising the soft limit up to the hard one needs no privilege. If either call fails, the
    // server simply runs with the limit it has.
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = parseServerOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "korvane-server: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(serverHelpText().c_str(), stdout);
        return 0;
    }
    raiseDescriptorLimit();

    std::FILE* logFile = stderr;
    if (options->logFile == "-") {
        // A null stream makes RequestLog skip its writes.
        logFile = nullptr;
    } else if (!options->logFile.empty()) {
        logFile = std::fopen(options->logFile.c_str(), "a");
        if (!logFile) {
            std::fprintf(stderr, "korvane-server: cannot open the log %s\n", options->logFile.c_str());
            return 1;
        }
    }
    // Lines go out in blocks, flushed every second, so logging never costs a system call per request.
    static char logBuffer[1 << 16];
    // setvbuf must come before any other operation on the stream. The buffer is static because the
    // stream still uses it after main returns, when exit flushes it.
    if (logFile) std::setvbuf(logFile, logBuffer, _IOFBF, sizeof logBuffer);
    RequestLog log(logFile);

    auto storage = openStorage(options->db, error);
    if (!storage) {
        std::fprintf(stderr, "korvane-server: %s\n", error.c_str());
        return 1;
    }
    Leaderboard service(*storage, options->service);
    // The ranking is read before the port opens, so an unreadable database stops the start instead
    // of showing up in replies.
    if (!service.rebuildList()) {
        std::fprintf(stderr, "korvane-server: cannot read the ranking from %s\n", storage->describe().c_str());
        return 1;
    }
    HttpServer server(service, log, options->limits, options->threads);
    if (!server.listen(options->host, options->port, error)) {
        std::fprintf(stderr, "korvane-server: %s\n", error.c_str());
        return 1;
    }
    // The callback arrives on a thread of the store's own, while the store allows one caller at a
    // time. The rebuild is therefore posted to the storage thread rather than run here.
    storage->watchRanking([&] { server.postToStorage([&] { service.rebuildList(); }); });
    // A colon in the host means IPv6, so it is printed in brackets: "::1" appears as "[::1]:8080".
    const bool v6 = options->host.find(':') != std::string::npos;
    std::printf("listening on %s%s%s:%u (%s)\n", v6 ? "[" : "", options->host.c_str(), v6 ? "]" : "", server.port(),
                storage->describe().c_str());
    // Stdout is block-buffered when it goes to a pipe, and a parent process waiting for this line
    // would not see it without the flush.
    std::fflush(stdout);
    server.run();
    return 0;
}
