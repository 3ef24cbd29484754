/*
 * Keeps accounts in one SQLite table through four statements that are prepared on opening and
 * reused for each call. Every use binds, steps and then resets its statement through a guard
 * object. An update checks the secret and writes inside a transaction of its own, or inside a
 * savepoint when a batch is open. The batch flag decides which of the two is used, so it must
 * match the real state of the connection.
 */
#include "server/SqliteStorage.hpp"

#include <sqlite3.h>

#include <cstdio>

#include "server/SecretHash.hpp"

namespace korvane::server {

namespace {

// Joins the counter column names, with the separator between them and the suffix after each. The
// order is that of kCounterFields, and the bind and read loops rely on it.
std::string counterColumns(std::string_view sep, std::string_view suffix = "") {
    std::string out;
    for (const auto& f : kCounterFields) {
        if (!out.empty()) out += sep;
        out += f.column;
        out += suffix;
    }
    return out;
}

// Runs on every open and creates only what is absent. A table that already exists keeps its
// columns, so a new counter field would not be added to an old file by this.
std::string schema() {
    return "CREATE TABLE IF NOT EXISTS accounts("
           "id INTEGER PRIMARY KEY, "
           "username TEXT NOT NULL UNIQUE, "
           "email TEXT NOT NULL DEFAULT '', "
           "best_distance INTEGER NOT NULL, "
           "reached INTEGER NOT NULL, " +
           counterColumns(", ", " INTEGER NOT NULL DEFAULT 0") +
           ", secret_digest TEXT, "
           "created_at INTEGER NOT NULL DEFAULT (unixepoch()));"
           // The list reads the index alone, in ranking order.
           "CREATE INDEX IF NOT EXISTS accounts_ranking ON accounts(best_distance DESC, reached, username);"
           "CREATE INDEX IF NOT EXISTS accounts_reached ON accounts(reached);";
}

// "Who reached it first" is an ever-growing number, not a clock, so ties are never equal.
constexpr const char* kNextReached = "(SELECT IFNULL(MAX(reached), 0) + 1 FROM accounts)";

void bindText(sqlite3_stmt* s, int i, std::string_view v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the view need not outlive the call.
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    // The length is asked for after the text, so it is the length of the UTF-8 form just fetched.
    // NULL comes back as an empty string; callers that must tell the two apart check the column
    // type.
    return p ? std::string(p, size_t(sqlite3_column_bytes(s, i))) : std::string();
}

// Resets a statement on every way out of a call, so a failed step never leaves a read open.
struct Reset {
    sqlite3_stmt* s;
    ~Reset() {
        sqlite3_reset(s);
        // A reset alone keeps old bindings. Without this, an insert with no secret would store the
        // digest bound by an earlier one.
        sqlite3_clear_bindings(s);
    }
};

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::open(const std::string& path, std::string& error) {
    std::unique_ptr<SqliteStorage> s(new SqliteStorage());
    s->path_ = path;
    // NOMUTEX leaves out the connection's own locking, which is why calls must come from one
    // thread at a time.
    if (sqlite3_open_v2(path.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, and
        // the destructor closes it.
        error = "cannot open " + path + ": " + (s->db_ ? sqlite3_errmsg(s->db_) : "out of memory");
        return nullptr;
    }
    // Waits up to five seconds for a lock held by another process before a statement fails as
    // busy.
    sqlite3_busy_timeout(s->db_, 5000);
    // The order matters: the tables must exist before statements that name them can be prepared.
    if (!s->exec("PRAGMA journal_mode=WAL;") || !s->exec("PRAGMA synchronous=FULL;") ||
        !s->exec(schema().c_str()) || !s->prepareAll()) {
        error = "cannot use " + path + ": " + sqlite3_errmsg(s->db_);
        return nullptr;
    }
    return s;
}

SqliteStorage::~SqliteStorage() {
    // Statements go first, because sqlite3_close refuses to close a connection that still has
    // some. Finalizing a null pointer does nothing, so a half-opened object is fine here.
    for (sqlite3_stmt* st : {insert_, select_, update_, top_}) sqlite3_finalize(st);
    if (db_) sqlite3_close(db_);
}

bool SqliteStorage::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Parameter numbers are shared with the bind calls. In the update, a bare ? takes the number after
// the highest used so far, so the counters follow ?3 as 4, 5 and so on, while the name stays ?1.
// The right-hand sides of SET see the old row: with a best of 500, a distance of 700 takes a new
// `reached` number and becomes the best, while 400 or 500 changes neither.
bool SqliteStorage::prepareAll() {
    std::string placeholders;
    for (size_t i = 0; i < kCounterFields.size(); ++i) placeholders += ", ?";
    const std::string insert = "INSERT INTO accounts(username, best_distance, secret_digest, reached, " +
                               counterColumns(", ") + ") VALUES(?, ?, ?, " + kNextReached + placeholders +
                               ") ON CONFLICT(username) DO NOTHING;";
    const std::string select = "SELECT best_distance, secret_digest, email, " + counterColumns(", ") +
                               " FROM accounts WHERE username = ?;";
    // The best distance never goes down: a reset phone or a second device cannot wipe a record.
    const std::string update = std::string("UPDATE accounts SET email = ?2, ") +
                               "reached = CASE WHEN ?3 > best_distance THEN " + kNextReached +
                               " ELSE reached END, best_distance = MAX(best_distance, ?3), " +
                               counterColumns(" = ?, ") + " = ? WHERE username = ?1;";
    const char* top = "SELECT username, best_distance FROM accounts ORDER BY best_distance DESC, reached LIMIT ?;";
    auto prep = [&](const std::string& sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prep(insert, &insert_) && prep(select, &select_) && prep(update, &update_) && prep(top, &top_);
}

InsertResult SqliteStorage::insert(const NewAccount& a) {
    Reset r{insert_};
    bindText(insert_, 1, a.name);
    sqlite3_bind_int64(insert_, 2, a.distance);
    // With no digest the parameter stays unbound, which SQLite stores as NULL.
    if (a.secretDigest) bindText(insert_, 3, *a.secretDigest);
    for (size_t i = 0; i < a.counters.size(); ++i) sqlite3_bind_int64(insert_, int(4 + i), a.counters[i]);
    if (sqlite3_step(insert_) != SQLITE_DONE) return InsertResult::Failed;
    // A name that exists hits DO NOTHING, so the step succeeds with zero rows changed.
    return sqlite3_changes(db_) == 1 ? InsertResult::Created : InsertResult::NameTaken;
}

UpdateResult SqliteStorage::update(const AccountUpdate& u, bool& rankingChanged) {
    rankingChanged = false;
    // The check and the write are one transaction, so a second process on the same file cannot
    // slip a change of secret or distance between them. In a batch, a savepoint undoes this
    // update alone.
    if (!exec(inBatch_ ? "SAVEPOINT account_update;" : "BEGIN IMMEDIATE;")) return UpdateResult::Failed;
    auto fail = [&](UpdateResult r) {
        // ROLLBACK TO undoes the work but keeps the savepoint open, so it has to be released as
        // well.
        exec(inBatch_ ? "ROLLBACK TO account_update; RELEASE account_update;" : "ROLLBACK;");
        return r;
    };
    int64_t best = 0;
    {
        // The scope ends the read before the write statement starts.
        Reset r{select_};
        bindText(select_, 1, u.name);
        const int rc = sqlite3_step(select_);
        if (rc == SQLITE_DONE) return fail(UpdateResult::NoSuchAccount);
        if (rc != SQLITE_ROW) return fail(UpdateResult::Failed);
        best = sqlite3_column_int64(select_, 0);
        // A stored digest must be matched by the one sent, and sending none counts as wrong. An
        // account stored without a digest skips the comparison.
        if (sqlite3_column_type(select_, 1) != SQLITE_NULL &&
            (!u.secretDigest || !sameDigest(columnText(select_, 1), *u.secretDigest)))
            return fail(UpdateResult::WrongSecret);
    }
    {
        Reset r{update_};
        bindText(update_, 1, u.name);
        bindText(update_, 2, u.email);
        sqlite3_bind_int64(update_, 3, u.distance);
        for (size_t i = 0; i < u.counters.size(); ++i) sqlite3_bind_int64(update_, int(4 + i), u.counters[i]);
        if (sqlite3_step(update_) != SQLITE_DONE) return fail(UpdateResult::Failed);
    }
    if (!exec(inBatch_ ? "RELEASE account_update;" : "COMMIT;")) return fail(UpdateResult::Failed);
    // Set only after the release or commit went through. An equal distance is no change: with a
    // best of 500, 500 gives false and 501 gives true. Inside a batch the result still depends on
    // the batch's commit.
    rankingChanged = u.distance > best;
    return UpdateResult::Updated;
}

bool SqliteStorage::beginBatch() {
    // IMMEDIATE takes the write lock now rather than at the first write. If it is refused the flag
    // stays false, and updates go back to transactions of their own.
    inBatch_ = exec("BEGIN IMMEDIATE;");
    return inBatch_;
}

bool SqliteStorage::commitBatch() {
    if (!inBatch_) return false;
    inBatch_ = false;
    if (exec("COMMIT;")) return true;
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
    exec("ROLLBACK;");
    return false;
}

std::optional<std::vector<RankedEntry>> SqliteStorage::top(int count) {
    Reset r{top_};
    sqlite3_bind_int(top_, 1, count);
    std::vector<RankedEntry> out;
    int rc;
    while ((rc = sqlite3_step(top_)) == SQLITE_ROW) out.push_back({columnText(top_, 0), sqlite3_column_int64(top_, 1)});
    // An error halfway discards the rows read so far, so a short list is never passed off as the
    // whole ranking.
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

std::optional<StoredAccount> SqliteStorage::find(std::string_view name) {
    Reset r{select_};
    bindText(select_, 1, name);
    // A missing account and a failed read both give nothing; the caller cannot tell them apart
    // here.
    if (sqlite3_step(select_) != SQLITE_ROW) return std::nullopt;
    StoredAccount a;
    a.name = std::string(name);
    a.bestDistance = sqlite3_column_int64(select_, 0);
    a.hasSecret = sqlite3_column_type(select_, 1) != SQLITE_NULL;
    a.email = columnText(select_, 2);
    // Columns 0 to 2 are distance, digest and email, so the counters start at 3.
    for (size_t i = 0; i < a.counters.size(); ++i) a.counters[i] = sqlite3_column_int64(select_, int(3 + i));
    return a;
}

}  // namespace korvane::server
