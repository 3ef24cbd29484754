#pragma once
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/Form.hpp"
#include "server/Storage.hpp"

namespace korvane::server {

inline constexpr std::string_view kListPath = "/leaderboard.php";
inline constexpr std::string_view kInsertPath = "/insert_leaderboard.php";
inline constexpr std::string_view kUpdatePath = "/update_leaderboard.php";
inline constexpr std::string_view kAnyUpdatePath = "/any_update.php";
inline constexpr std::string_view kProbePath = "/zembrax/_db/connection.php";
// The extra form field that carries the account secret with insert and update.
inline constexpr std::string_view kSecretField = "addsecret";

struct Reply {
    int status = 200;
    std::string body;
};

// The ranking as the game reads it: "username:NAME|bestdistance:N;" per record, best first. Kept
// whole, with its HTTP head, so a list request costs a copy of a pointer and one write.
struct CachedList {
    std::string body;
    std::string keepAliveResponse;  // status line, headers and body, ready to send
};

// An insert or an update as it arrived.
struct WriteRequest {
    std::string method, target, body;
};

struct ServiceOptions {
    int listSize = 100;
    bool updateAvailable = false;  // what /any_update.php announces
    Form::Limits formLimits{};
};

// The endpoints, apart from the network. Writes go through one thread (the server's storage
// thread); the cached list is read from any thread.
class Leaderboard {
public:
    Leaderboard(Storage& storage, ServiceOptions options);

    bool isListRequest(std::string_view method, std::string_view target) const;
    // Any request. `target` may carry a query, which is ignored.
    Reply handle(std::string_view method, std::string_view target, std::string_view body);
    bool needsStorage(std::string_view method, std::string_view target) const;
    // Writes that arrived together, as one transaction of the store: one sync to disk for all of
    // them and the list rebuilt once. One reply per write, in order, each as `handle` would give
    // it; if the transaction cannot be committed, every write that had succeeded answers 503.
    std::vector<Reply> handleWrites(std::span<const WriteRequest> writes);

    std::shared_ptr<const CachedList> list() const;
    // Reads the ranking again; called after every change of it (and when another server says so).
    bool rebuildList();

    static std::string formatList(const std::vector<RankedEntry>& entries);

private:
    // Writes without rebuilding the list; `changed` tells whether the ranking moved.
    Reply write(std::string_view method, std::string_view target, std::string_view body, bool& changed);
    Reply insert(std::string_view body, bool& changed);
    Reply update(std::string_view body, bool& changed);

    Storage& storage_;
    ServiceOptions options_;
    mutable std::mutex listMutex_;
    std::shared_ptr<const CachedList> list_;
};

std::string_view pathOf(std::string_view target);

}  // namespace korvane::server
