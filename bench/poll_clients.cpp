// Many game clients polling the ranking every few seconds, each on its own kept-alive connection,
// optionally beside slow attackers that trickle request heads or bodies from another address.
// Prints the latency of the pollers' requests: what a player's menu would wait.
//
// Usage: poll_clients --port P [--clients 200] [--period 2] [--seconds 20]
//                     [--slow N] [--slow-from 127.0.0.2]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs the pollers and the slow clients from one thread, over non-blocking sockets to a server on
// the loopback address. Each pass of the main loop sends what is due, waits at most about a
// millisecond in poll, then reads what has arrived. A poller has one request in flight at a time,
// and its latency runs from the pass that sent it to the pass that found the whole reply.
// Connections that close are opened again on a later pass, and the totals are printed once the
// time is up.
int connectTo(int port, const char* from) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (from) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        // Binding before connecting sets the source address the server sees; the port is left at
        // zero, so the system picks one.
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    int one = 1;
    // Without this, a slow client's single bytes could be held back until earlier ones were
    // acknowledged.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Set after the connect, which may therefore block; from here on a read with nothing to
    // deliver returns EAGAIN instead of stalling the other clients.
    fcntl(fd, F_SETFL, O_NONBLOCK);
    return fd;
}

// One polling connection; `fd` is -1 while closed, and `in` keeps a partial reply from one read to
// the next.
struct Poller {
    int fd = -1;
    Clock::time_point next, sent;
    bool waiting = false;
    std::string in;
};

struct Slow {
    bool body = false;  // a slow body after a whole head, else a slow head
    int fd = -1;
    Clock::time_point next;
    // Counts from the start of the current connection and selects the next byte of the head.
    int sentBytes = 0;
};

// A whole reply is in `in`: remove it and say so.
bool takeReply(std::string& in) {
    const size_t head = in.find("\r\n\r\n");
    if (head == std::string::npos) return false;
    // The 15 skips the header's name and colon. Without the header the length is 0 and the reply
    // ends at its blank line.
    const char* cl = strcasestr(in.c_str(), "content-length:");
    const size_t length = cl ? std::strtoul(cl + 15, nullptr, 10) : 0;
    // With the blank line found at 100 and a length of 250, the reply is whole at 354 bytes. Bytes
    // after it stay in the buffer for the next reply.
    if (in.size() < head + 4 + length) return false;
    in.erase(0, head + 4 + length);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0, clients = 200, slowCount = 0;
    double period = 2, seconds = 20;
    const char* slowFrom = "127.0.0.2";
    // Options are read in pairs: an unknown one is skipped with its value, and a last one without
    // a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--port") port = std::atoi(argv[i + 1]);
        else if (a == "--clients") clients = std::atoi(argv[i + 1]);
        else if (a == "--period") period = std::atof(argv[i + 1]);
        else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (a == "--slow") slowCount = std::atoi(argv[i + 1]);
        else if (a == "--slow-from") slowFrom = argv[i + 1];
    }
    if (!port) {
        std::fprintf(stderr, "usage: poll_clients --port P [--clients N] [--period S] [--seconds S] [--slow N]\n");
        return 2;
    }
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
    std::vector<Poller> pollers(static_cast<size_t>(clients));
    for (int i = 0; i < clients; ++i) {
        pollers[size_t(i)].fd = connectTo(port, nullptr);
        // First requests are spread over one period: 200 clients and 2 seconds put them 10 ms
        // apart rather than in one burst.
        pollers[size_t(i)].next = start + step * i / clients;
    }
    std::vector<Slow> slow(static_cast<size_t>(slowCount));
    long slowConnects = 0, slowCutOff = 0;
    for (size_t i = 0; i < slow.size(); ++i) {
        Slow& s = slow[i];
        s.body = i % 2 == 1;
        s.fd = connectTo(port, slowFrom);
        s.next = start;
        ++slowConnects;
    }
    const std::string request = "GET /leaderboard.php HTTP/1.1\r\nHost: bench\r\n\r\n";
    std::vector<double> latencies;
    long errors = 0;
    char buf[65536];
    while (Clock::now() < end) {
        const auto now = Clock::now();
        for (auto& p : pollers) {
            if (p.fd < 0) {
                // Errors are counted here, once for each attempt to reconnect, whether a send, a
                // read or an earlier connect left the socket closed.
                p.fd = connectTo(port, nullptr);
                ++errors;
                continue;
            }
            if (!p.waiting && now >= p.next) {
                // MSG_NOSIGNAL turns a write to a closed connection into an error return;
                // otherwise SIGPIPE would end the program.
                if (send(p.fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
                    close(p.fd), p.fd = -1;
                    continue;
                }
                p.sent = now;
                p.waiting = true;
                // Advances from the planned time, not from now, so small delays do not add up.
                // After a reply slower than the period, the next request is already due and goes
                // out on the following pass.
                p.next += step;
            }
        }
        // Slow clients: one byte of a request head each second, for as long as the server lets them.
        for (auto& s : slow) {
            if (now < s.next) continue;
            if (s.fd < 0) {
                s.fd = connectTo(port, slowFrom);
                ++slowConnects;
                // A new connection has to begin its head again from the first byte.
                s.sentBytes = 0;
            }
            // Neither request finishes soon: 4000 body bytes at one a second take over an hour,
            // and the head never reaches its blank line.
            const char* head = s.body ? "POST /update_leaderboard.php HTTP/1.1\r\nHost: slow\r\nContent-Length: 4000\r\n\r\n"
                                      : "GET /leaderboard.php HTTP/1.1\r\nHost: slow\r\nX-Slow: ";
            const int headLength = int(std::strlen(head));
            // A slow body sends its head at once; a slow head sends everything a byte at a time.
            const bool whole = s.body && s.sentBytes == 0;
            const char c = s.sentBytes < headLength ? head[s.sentBytes] : 'x';
            const ssize_t want = whole ? headLength : 1;
            if (s.fd >= 0 && send(s.fd, whole ? head : &c, size_t(want), MSG_NOSIGNAL) != want) {
                close(s.fd), s.fd = -1;
                ++slowCutOff;
            }
            s.sentBytes += whole ? headLength : 1;
            s.next = now + std::chrono::seconds(1);
        }
        std::vector<pollfd> fds;
        for (auto& p : pollers)
            if (p.fd >= 0 && p.waiting) fds.push_back({p.fd, POLLIN, 0});
        for (auto& s : slow)
            if (s.fd >= 0) fds.push_back({s.fd, POLLIN, 0});
        // The short timeout lets the loop come back for sends that fall due. The result is not
        // looked at, since the reads below try the sockets anyway.
        poll(fds.data(), fds.size(), 1);
        // One reading serves the whole pass, so a poller late in the list is not charged for
        // handling those before it.
        const auto after = Clock::now();
        for (auto& p : pollers) {
            if (p.fd < 0 || !p.waiting) continue;
            const ssize_t n = recv(p.fd, buf, sizeof buf, 0);
            // Zero means that the server closed the connection; EAGAIN only means that nothing has
            // arrived yet.
            if (n == 0 || (n < 0 && errno != EAGAIN)) {
                close(p.fd), p.fd = -1, p.waiting = false;
                continue;
            }
            if (n > 0) p.in.append(buf, size_t(n));
            if (takeReply(p.in)) {
                latencies.push_back(std::chrono::duration<double, std::milli>(after - p.sent).count());
                p.waiting = false;
            }
        }
        for (auto& s : slow) {
            if (s.fd < 0) continue;
            // What the server answers is thrown away; the read is there to notice that it has hung
            // up.
            const ssize_t n = recv(s.fd, buf, sizeof buf, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN)) {
                close(s.fd), s.fd = -1;
                ++slowCutOff;
            }
        }
    }
    std::sort(latencies.begin(), latencies.end());
    // Needs the sorted list and rounds the rank down: of 1000 latencies, p50 is index 499 and p99
    // is index 989.
    auto at = [&](double q) { return latencies.empty() ? 0.0 : latencies[size_t(q * double(latencies.size() - 1))]; };
    std::printf("pollers %d every %.1f s for %.0f s: %zu replies, %ld errors, p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                clients, period, seconds, latencies.size(), errors, at(0.5), at(0.99),
                latencies.empty() ? 0.0 : latencies.back());
    if (slowCount)
        std::printf("slow clients %d from %s: %ld connections made, %ld cut off or refused\n", slowCount, slowFrom,
                    slowConnects, slowCutOff);
    for (auto& p : pollers)
        if (p.fd >= 0) close(p.fd);
    for (auto& s : slow)
        if (s.fd >= 0) close(s.fd);
    return 0;
}
