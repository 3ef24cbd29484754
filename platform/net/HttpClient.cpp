#include "platform/net/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>

#include "platform/core/Engine.hpp"

namespace kv {

// Holds what curl points into while a transfer runs: the header list, the receive buffer, the
// error buffer and, through request, the POST body.
struct HttpClient::Transfer {
    HttpHandle request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {
size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    // Returning fewer bytes than curl handed over would make it abort the transfer.
    return size * count;
}
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

void HttpClient::prepare() {
    if (curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_THREADSAFE) globalInit();
}

HttpClient::HttpClient() : HttpClient(Timeouts{}) {}

HttpClient::HttpClient(Timeouts timeouts) : timeouts_(timeouts) {
    globalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The easy handles must leave the multi handle before Transfer's destructor frees them, and
    // the multi handle goes last.
    for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient* HttpClient::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<HttpClient>() : nullptr;
}

HttpHandle HttpClient::get(std::string url) { return start(std::move(url), {}, false); }
HttpHandle HttpClient::post(std::string url, std::string form) { return start(std::move(url), std::move(form), true); }

// Only the error and done_ are set, because a fresh HttpResult already counts as failed with
// status 0.
HttpHandle HttpClient::failed(std::string url, std::string error) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = std::move(url);
    request->result_.error = std::move(error);
    request->done_ = true;
    return request;
}

HttpHandle HttpClient::start(std::string url, std::string body, bool post) {
    auto request = std::make_shared<HttpRequest>();
    request->url_ = std::move(url);
    request->body_ = std::move(body);
    request->post_ = post;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->received);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeouts_.connectMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeouts_.totalMs);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE, 1L << 20);  // a ranking is a few kilobytes
    if (post) {
        // curl does not copy this body, so it must stay unchanged in the request until the
        // transfer ends. The size is given separately, so a zero byte would not cut the form
        // short.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->body_.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(request->body_.size()));
        // The form is small: send it at once instead of waiting for "100 Continue".
        t->headers = curl_slist_append(t->headers, "Expect:");
        t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    // collectFinished gets its Transfer back through this pointer. It stays valid when transfers_
    // grows, because the vector moves the unique_ptrs and not the Transfers.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
    transfers_.push_back(std::move(t));
    return request;
}

void HttpClient::beginFrame() {
    if (transfers_.empty()) return;
    collectFinished();
}

void HttpClient::collectFinished() {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &queued)) {
        if (m->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
        HttpResult& r = t->request->result_;
        curl_easy_getinfo(m->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
        r.body = std::move(t->received);
        if (m->data.result != CURLE_OK) {
            r.failed = true;
            // The error buffer has the more precise text, but curl may leave it empty; then the
            // general text for the code is used.
            r.error = t->error[0] ? t->error : curl_easy_strerror(m->data.result);
        } else if (r.status >= 400) {
            r.failed = true;
            r.error = "HTTP " + std::to_string(r.status);
        } else {
            r.failed = false;
        }
        t->request->done_ = true;
        // Removing the handle invalidates m and the erase below destroys t, so everything needed
        // from them is read before this.
        curl_multi_remove_handle(multi, m->easy_handle);
        std::erase_if(transfers_, [t](const auto& p) { return p.get() == t; });
    }
}

size_t HttpClient::finishSending(int ms) {
    auto* multi = static_cast<CURLM*>(multi_);
    std::erase_if(transfers_, [multi](const std::unique_ptr<Transfer>& t) {
        // Unfinished GETs are dropped without ever becoming done, so nothing may wait on them
        // afterwards.
        if (t->request->post_) return false;
        curl_multi_remove_handle(multi, t->easy);
        return true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        collectFinished();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (transfers_.empty() || left.count() <= 0) break;
        // Waits for network activity, at most 50 ms at a time and never past the deadline: with 20
        // ms left it waits up to 20. As collectFinished runs first, even a limit of 0 gives one
        // round of progress.
        curl_multi_poll(multi, nullptr, 0, int(std::min<long long>(left.count(), 50)), nullptr);
    }
    return transfers_.size();
}

void HttpClient::wait(int ms) {
    if (transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
}

}  // namespace kv
