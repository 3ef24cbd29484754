/*
 * Keeps the accounts in PostgreSQL over one connection with named prepared statements, and lets
 * servers that share the database hear of each other's ranking changes. Storage calls first make
 * sure the connection is up and prepared. A write then commits by itself or, between the start and
 * commit of a batch, runs under a savepoint in the shared transaction. Ranking changes send a
 * notification with this instance's id, and a watcher thread with its own connection passes on
 * those of other instances. The main connection has no lock, so calls that use it must not
 * overlap.
 */
#include "server/PostgresStorage.hpp"

#include <libpq-fe.h>
#include <poll.h>

#include <chrono>
#include <random>

#include "server/SecretHash.hpp"

namespace korvane::server {

namespace {

// Stands unquoted in LISTEN, where PostgreSQL folds it to lower case, but goes to pg_notify as it
// is. It must therefore be a plain lower-case identifier for the two to match.
constexpr const char* kChannel = "korvane_ranking";

// For columns a and b with ", " this gives "a, b"; with the suffix " BIGINT" it gives "a BIGINT, b
// BIGINT".
std::string counterColumns(std::string_view sep, std::string_view suffix = "") {
    std::string out;
    for (const auto& f : kCounterFields) {
        if (!out.empty()) out += sep;
        out += f.column;
        out += suffix;
    }
    return out;
}

// The prefix stands before the first placeholder too: first 4 and count 2 give ", $4, $5", ready
// to follow an earlier value.
std::string placeholders(int first, int count, std::string_view prefix = ", ") {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(prefix) + "$" + std::to_string(first + i);
    return out;
}

// Starts with a comma as well: ", a = $4, b = $5". The parameters must be added in the order of
// kCounterFields.
std::string assignments(int first) {
    std::string out;
    for (size_t i = 0; i < kCounterFields.size(); ++i)
        out += ", " + std::string(kCounterFields[i].column) + " = $" + std::to_string(first + int(i));
    return out;
}

// An existing table is left as it is, so a counter added to kCounterFields does not appear in a
// database already set up. `reached` orders equal distances, the earlier first, and the index
// matches the order the "top" statement asks for.
std::string schema() {
    return "CREATE SEQUENCE IF NOT EXISTS accounts_reached;"
           "CREATE TABLE IF NOT EXISTS accounts("
           "id BIGSERIAL PRIMARY KEY, username TEXT NOT NULL UNIQUE, email TEXT NOT NULL DEFAULT '', "
           "best_distance BIGINT NOT NULL, reached BIGINT NOT NULL, " +
           counterColumns(", ", " BIGINT NOT NULL DEFAULT 0") +
           ", secret_digest TEXT, created_at TIMESTAMPTZ NOT NULL DEFAULT now());"
           "CREATE INDEX IF NOT EXISTS accounts_ranking ON accounts(best_distance DESC, reached);";
}

// A result that frees itself.
struct Result {
    // Owned, and may be null when libpq could not make a result; PQclear accepts that and status()
    // counts it as a failure. Text from PQgetvalue lives only as long as this object.
    PGresult* r;
    explicit Result(PGresult* res) : r(res) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    ExecStatusType status() const { return r ? PQresultStatus(r) : PGRES_FATAL_ERROR; }
    bool ok() const { return status() == PGRES_COMMAND_OK || status() == PGRES_TUPLES_OK; }
};

// Parameters as text: libpq sends them apart from the statement, so no value is ever SQL.
struct Params {
    std::vector<std::string> values;
    std::vector<const char*> pointers;
    std::vector<int> nulls;
    void add(std::string v) { values.push_back(std::move(v)), nulls.push_back(0); }
    // The empty string only keeps `values` and `nulls` in step.
    void addNull() { values.emplace_back(), nulls.push_back(1); }
    // The pointers are taken here and not in add(), because a growing vector may move its strings.
    // Anything added later needs another finish().
    const char* const* finish() {
        pointers.clear();
        for (size_t i = 0; i < values.size(); ++i) pointers.push_back(nulls[i] ? nullptr : values[i].c_str());
        return pointers.data();
    }
};

PGresult* run(pg_conn* c, const char* name, Params& p) {
    const char* const* v = p.finish();
    // Null lengths and formats mean text parameters, and the last 0 asks for text results, which
    // is why callers parse numbers from strings.
    return PQexecPrepared(c, name, int(p.values.size()), v, nullptr, nullptr, 0);
}

std::string randomInstance() {
    std::random_device rd;
    return std::to_string(rd()) + "-" + std::to_string(rd());
}

}  // namespace

std::unique_ptr<PostgresStorage> PostgresStorage::open(const std::string& url, std::string& error) {
    // Owned from the start, so each early return closes the connection through the destructor;
    // libpq wants PQfinish even after a failed connect.
    std::unique_ptr<PostgresStorage> s(new PostgresStorage());
    s->url_ = url;
    s->instance_ = randomInstance();
    s->conn_ = PQconnectdb(url.c_str());
    if (PQstatus(s->conn_) != CONNECTION_OK) {
        // libpq's message names the host and the failure, never the password.
        error = std::string("cannot connect to PostgreSQL: ") + PQerrorMessage(s->conn_);
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    // Built from host, port and database alone, so the user and password in the URL stay out of
    // it.
    s->description_ = std::string("postgresql://") + PQhost(s->conn_) + ":" + PQport(s->conn_) + "/" + PQdb(s->conn_);
    // Two servers starting together must not both create the table; the lock makes one wait.
    if (!s->command("SELECT pg_advisory_lock(7426512)") || !s->command(schema().c_str()) ||
        !s->command("SELECT pg_advisory_unlock(7426512)") || !s->connected()) {
        // No unlock is needed on this path: an advisory lock ends with its session, and the
        // connection is closed on return.
        error = std::string("cannot set up the PostgreSQL schema: ") + PQerrorMessage(s->conn_);
        return nullptr;
    }
    return s;
}

PostgresStorage::~PostgresStorage() {
    stopping_ = true;
    // The listener reads url_ and instance_, so it must end before the members go. This can wait
    // for its poll, its one-second pause or a connection attempt.
    if (listener_.joinable()) listener_.join();
    if (conn_) PQfinish(conn_);
}

// `sql` may hold several statements separated by semicolons, as schema() and the savepoint
// rollbacks do; an error in one stops the rest and makes this false.
bool PostgresStorage::command(const char* sql) {
    Result r(PQexec(conn_, sql));
    return r.ok();
}

// Prepares the statements on a fresh connection; after a lost connection, resets it once.
bool PostgresStorage::connected() {
    // PQstatus reports what libpq already knows and sends nothing. A connection that has just died
    // therefore fails one call, and the next call resets it.
    if (PQstatus(conn_) == CONNECTION_OK && prepared_) return true;
    // Prepared statements belong to the server session and are gone after a reset.
    prepared_ = false;
    if (PQstatus(conn_) != CONNECTION_OK) {
        PQreset(conn_);
        if (PQstatus(conn_) != CONNECTION_OK) return false;
    }
    const int n = int(kCounterFields.size());
    // A taken name inserts no row and raises no error, which insertNow reads from the row count.
    // The number drawn from the sequence is lost then, but only the order of `reached` matters,
    // not gaps.
    const std::string insert = "INSERT INTO accounts(username, best_distance, secret_digest, reached, " +
                               counterColumns(", ") + ") VALUES($1, $2, $3, nextval('accounts_reached')" +
                               placeholders(4, n) + ") ON CONFLICT (username) DO NOTHING";
    // update() and find() read these columns by position: distance 0, digest 1, email 2, counters
    // from 3.
    const std::string select = "SELECT best_distance, secret_digest, email, " + counterColumns(", ") +
                               " FROM accounts WHERE username = $1";
    // Locks the row until the transaction ends, so the distance and digest just read cannot change
    // before the update.
    const std::string lock = select + " FOR UPDATE";
    // SQL evaluates the right-hand sides on the old row, so the CASE compares with the previous
    // best. With 500 stored, 300 or 500 leaves distance and `reached` alone; 620 sets both, and
    // the account ranks behind others already at 620.
    const std::string update = "UPDATE accounts SET email = $2, reached = CASE WHEN $3::bigint > best_distance THEN "
                               "nextval('accounts_reached') ELSE reached END, best_distance = GREATEST(best_distance, "
                               "$3::bigint)" +
                               assignments(4) + " WHERE username = $1";
    const char* top = "SELECT username, best_distance FROM accounts ORDER BY best_distance DESC, reached LIMIT $1";
    for (auto [name, sql] : {std::pair<const char*, std::string>{"insert", insert}, {"select", select},
                             {"lock", lock}, {"update", update}, {"top", top}})
        if (!Result(PQprepare(conn_, name, sql.c_str(), 0, nullptr)).ok()) return false;
    prepared_ = true;
    return true;
}

// Uses pg_notify because NOTIFY takes no parameters. PostgreSQL merges equal notifications within
// a transaction, so a batch with five changes is heard once.
void PostgresStorage::announceChange() {
    Params p;
    p.add(kChannel);
    p.add(instance_);
    const char* const* v = p.finish();
    Result(PQexecParams(conn_, "SELECT pg_notify($1, $2)", 2, nullptr, v, nullptr, nullptr, 0));
}

InsertResult PostgresStorage::insert(const NewAccount& a) {
    if (!connected()) return InsertResult::Failed;
    // A failed statement spoils a PostgreSQL transaction, so in a batch it gets a savepoint.
    if (inBatch_ && !command("SAVEPOINT account_insert")) return InsertResult::Failed;
    const InsertResult result = insertNow(a);
    // The savepoint is released either way, so none pile up in a long batch. A taken name is no
    // SQL error and needs no rollback.
    if (inBatch_ && !command(result == InsertResult::Failed
                                 ? "ROLLBACK TO SAVEPOINT account_insert; RELEASE SAVEPOINT account_insert"
                                 : "RELEASE SAVEPOINT account_insert"))
        return InsertResult::Failed;
    return result;
}

InsertResult PostgresStorage::insertNow(const NewAccount& a) {
    Params p;
    p.add(a.name);
    p.add(std::to_string(a.distance));
    if (a.secretDigest) p.add(*a.secretDigest); else p.addNull();
    for (int64_t c : a.counters) p.add(std::to_string(c));
    Result r(run(conn_, "insert", p));
    if (!r.ok()) return InsertResult::Failed;
    if (std::string_view(PQcmdTuples(r.r)) != "1") return InsertResult::NameTaken;
    // Outside a batch the insert has already committed here; inside one the notification waits for
    // the batch's commit.
    announceChange();
    return InsertResult::Created;
}

UpdateResult PostgresStorage::update(const AccountUpdate& u, bool& rankingChanged) {
    rankingChanged = false;
    if (!connected() || !command(inBatch_ ? "SAVEPOINT account_update" : "BEGIN")) return UpdateResult::Failed;
    // Undoes this update alone: in a batch the writes before it are kept.
    auto fail = [&](UpdateResult r) {
        command(inBatch_ ? "ROLLBACK TO SAVEPOINT account_update; RELEASE SAVEPOINT account_update" : "ROLLBACK");
        return r;
    };
    Params key;
    key.add(u.name);
    int64_t best = 0;
    {
        Result r(run(conn_, "lock", key));
        if (!r.ok()) return fail(UpdateResult::Failed);
        if (PQntuples(r.r) == 0) return fail(UpdateResult::NoSuchAccount);
        best = std::stoll(PQgetvalue(r.r, 0, 0));
        // A secret is asked for only when the row holds a digest; then a missing one is refused
        // like a wrong one.
        if (!PQgetisnull(r.r, 0, 1) && (!u.secretDigest || !sameDigest(PQgetvalue(r.r, 0, 1), *u.secretDigest)))
            return fail(UpdateResult::WrongSecret);
    }
    Params p;
    p.add(u.name);
    p.add(u.email);
    p.add(std::to_string(u.distance));
    for (int64_t c : u.counters) p.add(std::to_string(c));
    if (!Result(run(conn_, "update", p)).ok()) return fail(UpdateResult::Failed);
    // The same strict comparison as the CASE in the "update" statement, on the locked old value;
    // the two must stay in step.
    rankingChanged = u.distance > best;
    if (rankingChanged) announceChange();  // delivered at commit, and only if it commits
    if (!command(inBatch_ ? "RELEASE SAVEPOINT account_update" : "COMMIT")) return fail(UpdateResult::Failed);
    return UpdateResult::Updated;
}

// inBatch_ makes the writes that follow use savepoints in place of their own transactions. On
// false they commit singly.
bool PostgresStorage::beginBatch() {
    inBatch_ = connected() && command("BEGIN");
    return inBatch_;
}

bool PostgresStorage::commitBatch() {
    if (!inBatch_) return false;
    // Cleared before the outcome is known, so later writes open their own transactions even if
    // this commit fails.
    inBatch_ = false;
    // A transaction spoilt by an error answers COMMIT with a rollback, which is still "OK".
    Result r(PQexec(conn_, "COMMIT"));
    if (r.ok() && std::string_view(PQcmdStatus(r.r)) == "COMMIT") return true;
    command("ROLLBACK");
    return false;
}

// No value means the database failed; an empty vector means there are no accounts.
std::optional<std::vector<RankedEntry>> PostgresStorage::top(int count) {
    if (!connected()) return std::nullopt;
    Params p;
    p.add(std::to_string(count));
    Result r(run(conn_, "top", p));
    if (!r.ok()) return std::nullopt;
    std::vector<RankedEntry> out;
    for (int i = 0; i < PQntuples(r.r); ++i)
        out.push_back({std::string(PQgetvalue(r.r, i, 0), size_t(PQgetlength(r.r, i, 0))),
                       std::stoll(PQgetvalue(r.r, i, 1))});
    return out;
}

// Gives nothing both for an unknown name and for a failed query.
std::optional<StoredAccount> PostgresStorage::find(std::string_view name) {
    if (!connected()) return std::nullopt;
    Params p;
    p.add(std::string(name));
    Result r(run(conn_, "select", p));
    if (!r.ok() || PQntuples(r.r) == 0) return std::nullopt;
    StoredAccount a;
    a.name = std::string(name);
    a.bestDistance = std::stoll(PQgetvalue(r.r, 0, 0));
    a.hasSecret = !PQgetisnull(r.r, 0, 1);
    a.email = PQgetvalue(r.r, 0, 2);
    for (size_t i = 0; i < a.counters.size(); ++i) a.counters[i] = std::stoll(PQgetvalue(r.r, 0, int(3 + i)));
    return a;
}

// Call it once at most: assigning over a running std::thread ends the program. `changed` runs on
// the listener thread, so work that belongs to another thread must be posted there by the
// callback.
void PostgresStorage::watchRanking(std::function<void()> changed) {
    listener_ = std::thread([this, changed = std::move(changed)] {
        pg_conn* c = nullptr;
        while (!stopping_) {
            if (!c || PQstatus(c) != CONNECTION_OK) {
                if (c) PQfinish(c);
                // A new connection has to LISTEN again, as the subscription ends with its session.
                c = PQconnectdb(url_.c_str());
                const std::string listen = std::string("LISTEN ") + kChannel;
                if (PQstatus(c) != CONNECTION_OK || !Result(PQexec(c, listen.c_str())).ok()) {
                    std::this_thread::sleep_for(std::chrono::seconds(1));
                    continue;
                }
                changed();  // whatever changed while nobody was listening
            }
            pollfd fd{PQsocket(c), POLLIN, 0};
            // Waits 250 ms at most, so stopping_ is looked at about four times a second. A
            // time-out and an interrupted wait both just go round again.
            if (poll(&fd, 1, 250) <= 0) continue;
            if (!PQconsumeInput(c)) continue;
            bool heard = false;
            // Takes everything that has arrived before calling back, so a burst of notifications
            // causes one call. Those with this instance's own id are passed over.
            while (PGnotify* n = PQnotifies(c)) {
                heard |= instance_ != n->extra;
                PQfreemem(n);
            }
            if (heard) changed();
        }
        if (c) PQfinish(c);
    });
}

}  // namespace korvane::server
