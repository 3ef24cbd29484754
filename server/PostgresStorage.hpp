#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/Storage.hpp"

struct pg_conn;

namespace korvane::server {

// Accounts in PostgreSQL, for several servers behind a balancer. Every server keeps its own copy
// of the ranking; a change is announced on a notification channel, and every other server reads
// the ranking again when it hears it.
class PostgresStorage final : public Storage {
public:
    static std::unique_ptr<PostgresStorage> open(const std::string& url, std::string& error);
    ~PostgresStorage() override;

    InsertResult insert(const NewAccount& account) override;
    UpdateResult update(const AccountUpdate& update, bool& rankingChanged) override;
    std::optional<std::vector<RankedEntry>> top(int count) override;
    std::optional<StoredAccount> find(std::string_view name) override;
    std::string describe() const override { return description_; }
    void watchRanking(std::function<void()> changed) override;
    bool beginBatch() override;
    bool commitBatch() override;

private:
    PostgresStorage() = default;
    bool connected();
    bool command(const char* sql);
    void announceChange();
    InsertResult insertNow(const NewAccount& account);

    std::string url_, description_, instance_;
    pg_conn* conn_ = nullptr;
    bool prepared_ = false;
    bool inBatch_ = false;
    std::atomic<bool> stopping_{false};
    std::thread listener_;
};

}  // namespace korvane::server
