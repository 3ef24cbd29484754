// libFuzzer target: any bytes as a request to the endpoints, either as a raw HTTP request read by
// the server's own parser with its limits, or as a form body sent straight to a handler. Beside
// sanitizer reports, it stops on a broken promise of the list: every record carries a name the
// list can hold and a distance, and nothing refused ever changes the ranking. A third mode sends a
// few writes together, as the storage thread takes them, to one store and the same writes one by
// one to a twin: the replies and the rankings must agree.
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "server/AccountRules.hpp"
#include "server/Form.hpp"
#include "server/Leaderboard.hpp"
#include "server/SqliteStorage.hpp"

using namespace korvane::server;
namespace http = boost::beast::http;

namespace {

struct World {
    std::unique_ptr<SqliteStorage> storage;
    std::unique_ptr<Leaderboard> service;
    World() {
        std::string error;
        storage = SqliteStorage::open(":memory:", error);
        if (!storage) std::abort();
        service = std::make_unique<Leaderboard>(*storage, ServiceOptions{.listSize = 20});
        service->rebuildList();
    }
};

World& world() {
    static World w;
    return w;
}

World& twin() {
    static World w;
    return w;
}

void sameOrTrap(const Reply& a, const Reply& b) {
    if (a.status != b.status || a.body != b.body) __builtin_trap();
}

void checkList(std::string_view list) {
    size_t start = 0;
    while (start < list.size()) {
        const size_t end = list.find(';', start);
        if (end == std::string_view::npos) __builtin_trap();  // every record ends with ";"
        const std::string_view record = list.substr(start, end - start);
        if (!record.starts_with("username:")) __builtin_trap();
        const size_t bar = record.find('|');
        if (bar == std::string_view::npos || !acceptableName(record.substr(9, bar - 9))) __builtin_trap();
        if (!record.substr(bar + 1).starts_with("bestdistance:")) __builtin_trap();
        if (!parseCount(record.substr(bar + 14), 2147483647)) __builtin_trap();
        start = end + 1;
    }
}

constexpr std::string_view kPaths[] = {kListPath, kInsertPath, kUpdatePath, kAnyUpdatePath, kProbePath, "/x"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string before = w.service->list()->body;
    Reply reply;
    World& t = twin();
    if ((mode & 0x41) == 0x40) {
        // Up to eight writes, one a line: the first byte of each picks insert or update.
        std::vector<WriteRequest> batch;
        while (!rest.empty() && batch.size() < 8) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            if (line.empty()) continue;
            batch.push_back({"POST", std::string(line[0] & 1 ? kInsertPath : kUpdatePath), std::string(line.substr(1))});
        }
        const std::vector<Reply> together = w.service->handleWrites(batch);
        if (together.size() != batch.size()) __builtin_trap();
        bool anyAccepted = false;
        for (size_t i = 0; i < batch.size(); ++i) {
            sameOrTrap(together[i], t.service->handle(batch[i].method, batch[i].target, batch[i].body));
            anyAccepted |= together[i].status < 400;
        }
        const std::string after = w.service->list()->body;
        if (after != t.service->list()->body) __builtin_trap();
        if (!anyAccepted && after != before) __builtin_trap();
        checkList(after);
        return 0;
    }
    if (mode & 1) {
        // A raw request through Beast's parser with the server's limits.
        http::request_parser<http::string_body> parser;
        parser.header_limit(8 * 1024);
        parser.body_limit(4 * 1024);
        parser.eager(true);
        boost::beast::error_code ec;
        parser.put(boost::asio::buffer(rest.data(), rest.size()), ec);
        if (!ec && parser.is_done()) {
            const auto& req = parser.get();
            reply = w.service->handle(req.method_string(), req.target(), req.body());
            sameOrTrap(reply, t.service->handle(req.method_string(), req.target(), req.body()));
        }
    } else {
        const std::string_view path = kPaths[(mode >> 1) % std::size(kPaths)];
        const bool post = mode & 0x80;
        reply = w.service->handle(post ? "POST" : "GET", path, rest);
        sameOrTrap(reply, t.service->handle(post ? "POST" : "GET", path, rest));
        Form::parse(rest);
    }
    const std::string after = w.service->list()->body;
    if (reply.status >= 400 && after != before) __builtin_trap();  // a refusal changed the ranking
    checkList(after);
    return 0;
}
