#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::server {

// The usage counters the game sends with every insert and update, in form order. The column
// names are fixed here and are the only names that ever reach SQL text.
struct CounterField {
    std::string_view formField;
    std::string_view column;
};
inline constexpr std::array<CounterField, 10> kCounterFields{{
    {"adduserlogin", "user_login"},
    {"addcountplaybutton", "count_play_button"},
    {"addrestartbutton", "count_restart_button"},
    {"addcountchestbutton", "count_chest_button"},
    {"addcountadschestbutton", "count_ads_chest_button"},
    {"addcountrankbutton", "count_rank_button"},
    {"addcountcomebackbutton", "count_comeback_button"},
    {"addcountcomebackadsbutton", "count_comeback_ads_button"},
    {"addstayhomepage", "count_stay_homepage"},
    {"addfinished", "count_finished"},
}};
using Counters = std::array<int64_t, kCounterFields.size()>;

struct NewAccount {
    std::string name;
    int64_t distance = 0;
    Counters counters{};
    std::optional<std::string> secretDigest;  // none: an account of a client that sends no secret
};

struct AccountUpdate {
    std::string name;
    std::string email;
    int64_t distance = 0;
    Counters counters{};
    std::optional<std::string> secretDigest;
};

struct StoredAccount {
    std::string name, email;
    int64_t bestDistance = 0;
    Counters counters{};
    bool hasSecret = false;
};

struct RankedEntry {
    std::string name;
    int64_t bestDistance = 0;
};

enum class InsertResult { Created, NameTaken, Failed };
enum class UpdateResult { Updated, NoSuchAccount, WrongSecret, Failed };

// Where accounts live. Calls come from one thread at a time (the server's storage thread).
class Storage {
public:
    virtual ~Storage() = default;
    virtual InsertResult insert(const NewAccount& account) = 0;
    // The best distance only ever rises; `rankingChanged` tells whether it did.
    virtual UpdateResult update(const AccountUpdate& update, bool& rankingChanged) = 0;
    // Best distance first, ties to whoever reached it first. Nothing on a storage failure.
    virtual std::optional<std::vector<RankedEntry>> top(int count) = 0;
    virtual std::optional<StoredAccount> find(std::string_view name) = 0;
    // Inserts and updates between these two are one transaction, so they reach the disk with one
    // sync instead of one each; each write still stands or fails on its own inside it. A failed
    // commit undoes all of them. Outside a batch every write commits by itself.
    virtual bool beginBatch() { return true; }
    virtual bool commitBatch() { return true; }
    virtual std::string describe() const = 0;  // for the start-up line, without passwords
    // Calls `changed` (from a thread of its own) when another server changed the ranking. A store
    // that only this process writes never calls it.
    virtual void watchRanking(std::function<void()> /*changed*/) {}
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."). Nothing and `error` filled when the
// address is malformed or the database cannot be opened.
std::unique_ptr<Storage> openStorage(std::string_view address, std::string& error);

}  // namespace korvane::server
