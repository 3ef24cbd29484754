/*
 * Accepts connections on the first event loop, deals them out in turn to one loop per thread, and
 * runs each as a session that reads a request, replies and reads again for as long as keep-alive
 * holds. The ready-made list and the requests that need no storage are answered on the session's
 * own loop. Writes go to the storage thread, and their replies are posted back to that loop.
 * Listening comes before running, and running blocks until the loops are stopped.
 */
#include "server/HttpServer.hpp"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <optional>

namespace korvane::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// One client connection. Each step starts at most one follow-up and hands it a shared_from_this(),
// so the fields need no lock and the object dies when a step starts nothing more.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket&& socket, HttpServer& server, std::string address)
        : stream_(std::move(socket)), server_(server), address_(std::move(address)) {}
    // Gives back the two counts taken in HttpServer::accept, however the session ended. The last
    // reference may also go while the loops or the storage queue are being destroyed, so both
    // counters must still exist then.
    ~Session() {
        server_.guard_.closeConnection(address_);
        --server_.connections_;
    }

    void start() {
        // The session is created on the accepting loop; this moves its first read to the loop that
        // owns the socket.
        asio::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::readRequest, shared_from_this()));
    }

private:
    using Clock = std::chrono::steady_clock;

    void readRequest() {
        // A Beast parser takes one message only, so each request gets a new one. buffer_ is kept,
        // as it may already hold the start of the next request.
        parser_.emplace();
        parser_->header_limit(std::uint32_t(server_.limits_.maxHeaderBytes));
        parser_->body_limit(server_.limits_.maxBodyBytes);
        // The time also runs while a kept-alive connection is idle: the client has this long to
        // begin and finish its next request.
        stream_.expires_after(server_.limits_.readTimeout);
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::onRead, shared_from_this()));
    }

    void onRead(beast::error_code ec, size_t) {
        // Taken once the request has been read, so the logged time leaves out how long the client
        // took to send it. Method and target are cleared so that an unreadable request is logged
        // as "-" and not under the previous request's name.
        started_ = Clock::now();
        method_.clear();
        target_.clear();
        // These endings get neither a reply nor a log line; every other error is answered below.
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::connection_reset ||
            ec == asio::error::eof || ec == asio::error::operation_aborted)
            return shutdown();
        if (ec) {
            // After a broken or oversize message the start of the next one is unknown, so the
            // connection cannot be used again.
            keepAlive_ = false;
            const int status = ec == http::error::header_limit ? 431 : ec == http::error::body_limit ? 413 : 400;
            return sendReply({status, status == 431 ? "header_too_large" : status == 413 ? "body_too_large" : "bad_request"});
        }
        auto& request = parser_->get();
        method_ = std::string(request.method_string());
        target_ = std::string(request.target());
        keepAlive_ = request.keep_alive();
        version_ = request.version();
        // Asked before routing, so requests for the cached list count against the address too.
        if (!server_.guard_.allowRequest(address_)) {
            keepAlive_ = false;
            return sendReply({429, "too_many_requests"});
        }
        Leaderboard& service = server_.service_;
        // The prepared bytes carry an HTTP/1.1 status line and no Connection header, which means
        // "keep open" in that version. Clients that want to close, or speak HTTP/1.0, take the
        // longer way through handle.
        if (keepAlive_ && version_ == 11 && service.isListRequest(method_, target_)) {
            // asio::buffer only points into the text, so list_ holds this list until onWrite even
            // if a newer one is published meanwhile.
            list_ = service.list();
            status_ = 200;
            logReply(list_->body.size());
            stream_.expires_after(server_.limits_.writeTimeout);
            return asio::async_write(stream_, asio::buffer(list_->keepAliveResponse),
                                     beast::bind_front_handler(&Session::onWrite, shared_from_this()));
        }
        if (service.needsStorage(method_, target_)) {
            // Method and target are copied because logReply needs them later; the body can be
            // moved, as the parser is replaced before the next read.
            server_.storage_.write({method_, target_, std::move(request.body())}, [self = shared_from_this()](Reply reply) {
                // The callback touches no session state itself; it only posts the reply to the
                // session's loop.
                asio::post(self->stream_.get_executor(),
                           [self, reply = std::move(reply)]() mutable { self->sendReply(std::move(reply)); });
            });
            return;
        }
        sendReply(service.handle(method_, target_, request.body()));
    }

    void sendReply(Reply reply) {
        status_ = reply.status;
        response_.emplace(http::status(reply.status), version_ ? version_ : 11);
        response_->set(http::field::server, "korvane-server");
        response_->set(http::field::content_type, "text/plain; charset=utf-8");
        response_->set(http::field::cache_control, "no-store");
        response_->keep_alive(keepAlive_);
        response_->body() = std::move(reply.body);
        // Sets Content-Length from the body, so the body must be in place first.
        response_->prepare_payload();
        logReply(response_->body().size());
        stream_.expires_after(server_.limits_.writeTimeout);
        http::async_write(stream_, *response_, beast::bind_front_handler(&Session::onWrite, shared_from_this()));
    }

    // Logged as the reply leaves, before the client can see it: a line is never lost to a stop
    // that comes right after the reply.
    void logReply(size_t bodyBytes) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started_).count();
        server_.log_.request(address_, method_.empty() ? "-" : method_, target_.empty() ? "-" : target_, status_,
                             bodyBytes, ms);
    }

    // Both buffers had to live until the write ended. On an error no next step is started, which
    // destroys the session and closes its socket.
    void onWrite(beast::error_code ec, size_t) {
        list_.reset();
        response_.reset();
        if (ec) return;
        if (!keepAlive_) return shutdown();
        readRequest();
    }

    // Half-closes and reads what the client still sends for a moment, so a refusal sent in the
    // middle of an oversize request reaches the client before the socket goes.
    void shutdown() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        // Set once for the whole drain, so a client that keeps sending cannot extend it.
        stream_.expires_after(std::chrono::seconds(1));
        drain();
    }
    void drain() {
        stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this()](beast::error_code ec, size_t n) {
            self->drained_ += n;
            // Stops at 1 MiB, which is 256 full reads of 4096 bytes, or at the first error, the
            // time-out included.
            if (!ec && self->drained_ < 1024 * 1024) self->drain();
        });
    }

    beast::tcp_stream stream_;
    HttpServer& server_;
    std::string address_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::optional<http::response<http::string_body>> response_;
    std::shared_ptr<const CachedList> list_;
    std::string method_, target_;
    unsigned version_ = 11;
    bool keepAlive_ = true;
    int status_ = 0;
    Clock::time_point started_{};
    char discard_[4096];
    size_t drained_ = 0;
};

namespace {
std::vector<std::unique_ptr<asio::io_context>> makeLoops(int count) {
    std::vector<std::unique_ptr<asio::io_context>> loops;
    // At least one loop, since the acceptor, the timers and the signals all live on loops_[0]. The
    // hint of 1 tells Asio that a single thread runs each loop.
    for (int i = 0; i < std::max(1, count); ++i) loops.push_back(std::make_unique<asio::io_context>(1));
    return loops;
}
}  // namespace

HttpServer::HttpServer(Leaderboard& service, RequestLog& log, ServerLimits limits, int threads)
    : service_(service), log_(log), limits_(limits), threads_(std::max(1, threads)), guard_(limits.perAddress),
      loops_(makeLoops(threads_)), acceptor_(*loops_[0]), retryAccept_(*loops_[0]), flushLog_(*loops_[0]),
      storage_(service) {}

HttpServer::~HttpServer() { stop(); }

// Each step runs only if the one before succeeded, so `error` tells of the first failure. The host
// must be a numeric address: "localhost" is refused.
bool HttpServer::listen(const std::string& host, unsigned short port, std::string& error) {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (ec) {
        error = "not an IP address: " + host;
        return false;
    }
    const tcp::endpoint endpoint(address, port);
    acceptor_.open(endpoint.protocol(), ec);
    // Lets a restarted server bind while old connections still linger in TIME_WAIT.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message();
        return false;
    }
    return true;
}

// Gives the port really bound, also when listen was asked for port 0. Throws if the acceptor is
// not open.
unsigned short HttpServer::port() const { return acceptor_.local_endpoint().port(); }

void HttpServer::accept() {
    // With three loops, connections go to 0, 1, 2, 0 and so on. The handler runs on loop 0, so
    // nextLoop_ needs no lock.
    asio::io_context& loop = *loops_[nextLoop_++ % loops_.size()];
    acceptor_.async_accept(loop, [this](beast::error_code ec, tcp::socket socket) {
        if (ec) {
            if (!acceptor_.is_open()) return;
            // Out of descriptors, most likely: wait a moment instead of spinning on the error.
            retryAccept_.expires_after(std::chrono::milliseconds(50));
            retryAccept_.async_wait([this](beast::error_code e) {
                if (!e) accept();
            });
            return;
        }
        beast::error_code peerError;
        const auto peer = socket.remote_endpoint(peerError);
        if (!peerError) {
            const std::string address = peer.address().to_string();
            // The total is tested first, so the guard counts only connections that become
            // sessions. Only this loop raises connections_, so the limit cannot be passed between
            // test and increment.
            if (connections_.load() < limits_.maxConnections && guard_.openConnection(address)) {
                ++connections_;
                std::make_shared<Session>(std::move(socket), *this, address)->start();
            }
        }
        accept();
    });
}

void HttpServer::run() {
    asio::signal_set signals(*loops_[0], SIGINT, SIGTERM);
    // Asio delivers the signal as an ordinary handler on loop 0, so stop() is not bound by the
    // limits of a real signal handler.
    signals.async_wait([this](beast::error_code, int) { stop(); });
    std::function<void()> flushEverySecond = [&] {
        flushLog_.expires_after(std::chrono::seconds(1));
        flushLog_.async_wait([&](beast::error_code ec) {
            log_.flush();
            if (!ec) flushEverySecond();
        });
    };
    flushEverySecond();
    accept();
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    // Without these guards a loop that has no connection yet would return from run() at once.
    for (auto& loop : loops_) keepRunning.push_back(asio::make_work_guard(*loop));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread serves loop 0 itself.
    for (size_t i = 1; i < loops_.size(); ++i) pool.emplace_back([this, i] { loops_[i]->run(); });
    loops_[0]->run();
    for (auto& t : pool) t.join();
    // The serving threads have ended, so this takes in the last lines they logged.
    log_.flush();
}

void HttpServer::stop() {
    asio::post(*loops_[0], [this] {
        beast::error_code ignored;
        acceptor_.close(ignored);
    });
    // Makes each loop return without waiting for pending handlers; joining the threads is left to
    // run().
    for (auto& loop : loops_) loop->stop();
}

void HttpServer::postToStorage(std::function<void()> fn) { storage_.post(std::move(fn)); }

}  // namespace korvane::server
