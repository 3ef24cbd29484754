#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

    std::shared_ptr<const CachedList> list() const;
    // Reads the ranking again; called after every change of it (and when another server says so).
    bool rebuildList();

    static std::string formatList(const std::vector<RankedEntry>& entries);

private:
    Reply insert(std::string_view body);
    Reply update(std::string_view body);

    Storage& storage_;
    ServiceOptions options_;
    mutable std::mutex listMutex_;
    std::shared_ptr<const CachedList> list_;
};

std::string_view pathOf(std::string_view target);

}  // namespace korvane::server
