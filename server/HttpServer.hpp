#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include "server/AddressGuard.hpp"
#include "server/Leaderboard.hpp"
#include "server/RequestLog.hpp"
#include "server/StorageThread.hpp"

namespace korvane::server {

struct ServerLimits {
    size_t maxHeaderBytes = 8 * 1024;
    size_t maxBodyBytes = 4 * 1024;
    // The whole of a request must arrive within the read time-out, so a client that trickles
    // bytes is cut off as surely as one that sends nothing.
    std::chrono::milliseconds readTimeout{10'000};
    std::chrono::milliseconds writeTimeout{10'000};
    int maxConnections = 10'000;
    AddressGuard::Limits perAddress{};
};

class Session;

// The HTTP side: a fixed pool of threads serving connections, and one storage thread through
// which every write goes, so a slow disk never holds up a list request; writes that queue behind
// a commit go in together.
class HttpServer {
public:
    HttpServer(Leaderboard& service, RequestLog& log, ServerLimits limits, int threads);
    ~HttpServer();

    bool listen(const std::string& host, unsigned short port, std::string& error);
    unsigned short port() const;
    // Serves until stop() or SIGINT / SIGTERM.
    void run();
    void stop();
    // Runs `fn` on the storage thread (another server's change of the ranking, for one).
    void postToStorage(std::function<void()> fn);

private:
    friend class Session;
    void accept();

    Leaderboard& service_;
    RequestLog& log_;
    ServerLimits limits_;
    int threads_;
    // Sessions outlive the loops' last handlers only as far as the loops' own destruction, so what
    // a session touches when it goes is declared before the loops.
    AddressGuard guard_;
    std::atomic<int> connections_{0};
    // One event loop per thread, each connection on one of them: no loop is shared, so serving
    // threads never contend for a loop's lock.
    std::vector<std::unique_ptr<boost::asio::io_context>> loops_;
    size_t nextLoop_ = 0;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retryAccept_;
    boost::asio::steady_timer flushLog_;
    // Last, so it goes first: the sessions its queued writes hold let go while all they touch lives.
    StorageThread storage_;
};

}  // namespace korvane::server
