/*
 * Declares the SQLite store, which is made through its factory and then owns one connection and
 * the statements prepared on it.
 */
#pragma once
#include <memory>
#include <string>

#include "server/Storage.hpp"

// Forward declarations keep sqlite3.h out of the files that include this header.
struct sqlite3;
struct sqlite3_stmt;

namespace korvane::server {

// One SQLite file in WAL mode with synchronous=FULL: an accepted update survives a power cut.
class SqliteStorage final : public Storage {
public:
    static std::unique_ptr<SqliteStorage> open(const std::string& path, std::string& error);
    ~SqliteStorage() override;

    InsertResult insert(const NewAccount& account) override;
    UpdateResult update(const AccountUpdate& update, bool& rankingChanged) override;
    std::optional<std::vector<RankedEntry>> top(int count) override;
    std::optional<StoredAccount> find(std::string_view name) override;
    std::string describe() const override { return "sqlite:" + path_; }
    bool beginBatch() override;
    bool commitBatch() override;

private:
    // Private, so an object is obtained through open(), which returns it only once the schema and
    // statements are ready.
    SqliteStorage() = default;
    bool exec(const char* sql);
    bool prepareAll();

    sqlite3* db_ = nullptr;
    std::string path_;
    // True between a successful beginBatch and the next commitBatch; it makes update() use a
    // savepoint, since SQLite does not nest BEGIN.
    bool inBatch_ = false;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
};

}  // namespace korvane::server
