#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.hpp"
#include "platform/core/System.hpp"

namespace kv {

struct HttpResult {
    bool failed = true;  // no connection, a time-out or an HTTP error status
    long status = 0;     // 0 when no reply came
    std::string body;
    std::string error;  // why it failed, for the log
};

// One request. It becomes done at the start of the frame after its transfer finished, so the
// game always sees a reply between frames, never in the middle of one.
class HttpRequest {
public:
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    std::string url_, body_;
    bool post_ = false;
    bool done_ = false;
    HttpResult result_;
};
using HttpHandle = std::shared_ptr<HttpRequest>;

// HTTP through libcurl's multi interface, stepped once per frame: transfers move on without a
// thread of the game's own, and never block a frame.
class HttpClient : public System {
public:
    struct Timeouts {
        long connectMs = 5000;
        long totalMs = 15000;  // the platform's own limit; the game sets none
    };
    HttpClient();
    explicit HttpClient(Timeouts timeouts);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the current engine, or null when it has none.
    static HttpClient* current();
    // Sets up the transfer library ahead of the first client, from any thread, where the library
    // says it may be set up beside other threads (start-up does it on a worker while the window
    // opens); elsewhere the first client does it.
    static void prepare();

    HttpHandle get(std::string url);
    // Sends `form` (already URL-encoded) as application/x-www-form-urlencoded.
    HttpHandle post(std::string url, std::string form);

    // A request that is done and failed already (for a caller that has no client to ask).
    static HttpHandle failed(std::string url, std::string error);

    void beginFrame() override;
    size_t inFlight() const { return transfers_.size(); }
    // Sleeps until a transfer has something to do or `ms` passes (for loops without a frame).
    void wait(int ms);
    // At quit, when no frame will come again: gives what sends something (a POST) up to `ms` of
    // real time to be delivered, and drops what only reads, as nobody is left to read it. Returns
    // how many sends were still unfinished when the time ran out (abandoned with the client).
    size_t finishSending(int ms);

private:
    struct Transfer;
    HttpHandle start(std::string url, std::string body, bool post);
    void collectFinished();

    void* multi_ = nullptr;
    Timeouts timeouts_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

namespace detail {
inline bool requestDone(void* r) { return static_cast<HttpRequest*>(r)->done(); }
}  // namespace detail

// co_await completion(request): resumes the routine on the frame its reply is delivered.
inline detail::WaitAwaiter completion(const HttpHandle& request) { return until(&detail::requestDone, request.get()); }

}  // namespace kv
