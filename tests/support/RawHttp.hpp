/*
 * Test-side HTTP over loopback TCP. The request builders return plain text, which a connection
 * sends unchanged, so a test can alter or cut it first. Received bytes collect in a buffer that
 * outlives each read, and replies are cut from its front one at a time, which lets several
 * requests share one connection. Failures show up as return values: a reply with status 0, or
 * false from connecting and sending.
 */
#pragma once
// Blocking HTTP over a plain socket, byte for byte what the test writes: for requests no proper
// client would send.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace korvane::testing {

struct RawReply {
    int status = 0;  // 0: no reply (closed or timed out)
    std::string body;
    // Set only when the connection ends before a whole reply has arrived; a complete reply leaves
    // it false even if the server closes right after.
    bool closed = false;  // the server closed the connection
};

class RawConnection {
public:
    explicit RawConnection(int port, const char* fromAddress = nullptr) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Binding first fixes the source address the server sees; the port stays 0, so the kernel
        // picks a free one.
        if (fromAddress) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            inet_pton(AF_INET, fromAddress, &local.sin_addr);
            bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ok_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~RawConnection() {
        if (fd_ >= 0) close(fd_);
    }
    RawConnection(const RawConnection&) = delete;

    bool ok() const { return ok_; }
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
            // write to a closed peer into an error return; without it SIGPIPE would end the test
            // program.
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(size_t(n));
        }
        return true;
    }
    // Reads one reply (by Content-Length), or until the server closes or `timeoutMs` passes.
    RawReply read(int timeoutMs = 5000) {
        RawReply r;
        for (;;) {
            const size_t headEnd = buffer_.find("\r\n\r\n");
            if (headEnd != std::string::npos && buffer_.rfind("HTTP/1.", 0) == 0) {
                const size_t cl = lowerHead(headEnd).find("content-length:");
                // The lowercased copy keeps every offset, so cl also fits buffer_. The name and
                // colon take 15 characters; stoul skips the space after them and stops at the line
                // end.
                const size_t length = cl == std::string::npos ? 0 : std::stoul(buffer_.substr(cl + 15));
                if (buffer_.size() >= headEnd + 4 + length) {
                    // In "HTTP/1.1 200 OK" the first 9 characters are the version and a space, so
                    // the code is at 9 to 11.
                    r.status = std::stoi(buffer_.substr(9, 3));
                    r.body = buffer_.substr(headEnd + 4, length);
                    // Bytes past this reply stay for the next read, as when two replies arrive in
                    // one chunk.
                    buffer_.erase(0, headEnd + 4 + length);
                    return r;
                }
            }
            // The timeout starts anew for each chunk, and a partial reply stays buffered for a
            // later call.
            if (!waitReadable(timeoutMs)) return r;
            char chunk[65536];
            const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) {
                r.closed = true;
                return r;
            }
            buffer_.append(chunk, size_t(n));
        }
    }
    // True when the server closes the connection within `timeoutMs`.
    bool closedWithin(int timeoutMs) {
        char c;
        if (!waitReadable(timeoutMs)) return false;
        return recv(fd_, &c, 1, 0) <= 0;
    }

private:
    bool waitReadable(int timeoutMs) {
        pollfd p{fd_, POLLIN, 0};
        return poll(&p, 1, timeoutMs) > 0;
    }
    std::string lowerHead(size_t end) const {
        std::string h = buffer_.substr(0, end);
        for (char& c : h) c = char(std::tolower(static_cast<unsigned char>(c)));
        return h;
    }
    int fd_ = -1;
    bool ok_ = false;
    std::string buffer_;
};

inline std::string postRequest(std::string_view path, std::string_view body, bool close = false) {
    return std::string("POST ") + std::string(path) + " HTTP/1.1\r\nHost: t\r\n" + (close ? "Connection: close\r\n" : "") +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + std::string(body);
}
inline std::string getRequest(std::string_view path) {
    return std::string("GET ") + std::string(path) + " HTTP/1.1\r\nHost: t\r\n\r\n";
}

// A port that takes connections (the kernel completes them) and never answers: a server that hangs.
class SilentListener {
public:
    SilentListener() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        // Binding to port 0 let the kernel choose, so the real port has to be asked for
        // afterwards.
        socklen_t n = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~SilentListener() { close(fd_); }
    SilentListener(const SilentListener&) = delete;
    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// One request on a fresh connection.
inline RawReply roundTrip(int port, const std::string& request) {
    RawConnection c(port);
    // A failed connect or send gives the same status 0 as a timeout, with closed false.
    if (!c.ok() || !c.send(request)) return {};
    return c.read();
}

}  // namespace korvane::testing
