/*
 * Turns the command line into a ServerOptions, starting from the defaults in the struct and
 * overwriting what the arguments name. The loop hands each option to a small lambda that fetches
 * the value, checks its range and words the error. The first bad option ends parsing with an empty
 * result, so a caller never sees half-read options.
 */
#include "server/ServerOptions.hpp"

#include <charconv>
#include <cmath>

namespace korvane::server {

namespace {
// Accepts the text only if the number uses all of it: "80x" stops at the 'x' and is refused, and
// so is an empty string. The range of T counts as well, so 70000 does not fit the unsigned short
// of a port.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// "HOST:PORT", "[V6]:PORT" or ":PORT" (loopback).
bool parseListen(std::string_view text, std::string& host, unsigned short& port) {
    // The last colon splits host from port, since an IPv6 address has colons of its own:
    // "[::1]:80" gives "[::1]" and "80".
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return false;
    std::string_view h = text.substr(0, colon);
    if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
    // An empty host leaves the caller's value alone, which is how ":9000" keeps the loopback
    // default.
    if (!h.empty()) host = std::string(h);
    return parseNumber(text.substr(colon + 1), port);
}
}  // namespace

std::string serverHelpText() {
    return R"(Usage: korvane-server [options]

Serves the game's leaderboard over HTTP: GET /leaderboard.php, POST /insert_leaderboard.php,
POST /update_leaderboard.php, GET /any_update.php and the probe GET /zembrax/_db/connection.php.
Prints "listening on HOST:PORT" on stdout once it accepts connections; SIGINT or SIGTERM stop it.

Options:
  --help                        show this text and exit
  --listen HOST:PORT            address to serve on (default 127.0.0.1:8080; port 0 picks a free one)
  --db sqlite:PATH              accounts in an SQLite file (default sqlite:leaderboard.sqlite)
  --db postgresql://...         accounts in PostgreSQL, shared by several servers behind a balancer
  --threads N                   threads serving connections (default 4)
  --update-available            /any_update.php announces a newer version of the game
  --list-size N                 records in the ranking (default 100)
  --log FILE                    request log file (default: stderr; "-": none)
Limits:
  --max-body BYTES              largest request body (default 4096)
  --max-header BYTES            largest request head (default 8192)
  --read-timeout SECONDS        time for a whole request to arrive (default 10)
  --write-timeout SECONDS       time for a reply to leave (default 10)
  --max-connections N           open connections in all (default 10000)
  --max-connections-per-address N   open connections from one address (default 64; 0: no limit)
  --rate-limit N                requests per second from one address, in bursts of up to 2N;
                                more are answered 429 (default 50; 0: no limit)

Exit status: 0 after a stop, 2 for a bad option, 1 when the database or the address cannot be used.
)";
}

std::optional<ServerOptions> parseServerOptions(int argc, char** argv, std::string& error) {
    ServerOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Steps the shared index past the value, so the outer loop does not take it for an option.
        // Call it once per option; a second call would swallow the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // The number is read as a long long and checked before the cast, so a value too large for
        // the target field is reported rather than cut short. The target is written only on
        // success.
        auto whole = [&](auto& out, long long min, long long max) {
            const auto v = value();
            long long n = 0;
            if (!v) return false;
            if (!parseNumber(*v, n) || n < min || n > max) {
                error = a + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                        ", not '" + *v + "'";
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(n);
            return true;
        };
        auto seconds = [&](std::chrono::milliseconds& out) {
            const auto v = value();
            double s = 0;
            if (!v) return false;
            // Written as !(s > 0) rather than s <= 0 so that a NaN, which from_chars can read, is
            // refused as well.
            if (!parseNumber(*v, s) || !(s > 0) || s > 3600) {
                error = a + " needs seconds between 0 and 3600, not '" + *v + "'";
                return false;
            }
            // Fractions are allowed: "1.5" becomes 1500 ms.
            out = std::chrono::milliseconds(std::llround(s * 1000));
            return true;
        };
        bool ok = true;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still wins over the
            // help text.
            o.help = true;
        } else if (a == "--listen") {
            const auto v = value();
            ok = v && parseListen(*v, o.host, o.port);
            // Without a value the lambda has already written its own message, so this one is for a
            // value that is present but malformed.
            if (v && !ok) error = "--listen needs HOST:PORT, not '" + *v + "'";
        } else if (a == "--db") {
            const auto v = value();
            ok = bool(v);
            if (v) o.db = *v;
        } else if (a == "--threads") {
            ok = whole(o.threads, 1, 256);
        } else if (a == "--update-available") {
            o.service.updateAvailable = true;
        } else if (a == "--list-size") {
            ok = whole(o.service.listSize, 1, 10000);
        } else if (a == "--log") {
            const auto v = value();
            ok = bool(v);
            if (v) o.logFile = *v;
        } else if (a == "--max-body") {
            ok = whole(o.limits.maxBodyBytes, 64, 1 << 20);
        } else if (a == "--max-header") {
            ok = whole(o.limits.maxHeaderBytes, 256, 1 << 20);
        } else if (a == "--read-timeout") {
            ok = seconds(o.limits.readTimeout);
        } else if (a == "--write-timeout") {
            ok = seconds(o.limits.writeTimeout);
        } else if (a == "--max-connections") {
            ok = whole(o.limits.maxConnections, 1, 1'000'000);
        } else if (a == "--max-connections-per-address") {
            ok = whole(o.limits.perAddress.maxConnections, 0, 1'000'000);
        } else if (a == "--rate-limit") {
            ok = whole(o.limits.perAddress.requestsPerSecond, 0, 10'000'000);
            // The burst follows the rate, so 50 requests per second allow bursts of 100. At the
            // largest accepted rate the result is 20,000,000, which still fits a 32-bit int. After
            // a refused value the result is dropped below, so it does not matter what was computed
            // here.
            o.limits.perAddress.burst = 2 * o.limits.perAddress.requestsPerSecond;
        } else {
            error = "unknown option " + a + " (see --help)";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    return o;
}

}  // namespace korvane::server
