#include "platform/prefs/PrefsStore.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/core/Log.hpp"
#include "platform/core/Quote.hpp"
#include "platform/prefs/StoreFile.hpp"

namespace kv {
namespace fs = std::filesystem;

namespace {

// "KvPf" in the header marks a file as ours, so a stranger's database is never taken for a store.
constexpr int kApplicationId = 0x4B765066;
constexpr int kSchemaVersion = 1;

// STRICT with an ANY column keeps each value's storage class exactly as written: INTEGER for int,
// REAL for float, TEXT for string, so the type needs no column of its own. SQLite turns a NaN
// REAL into NULL, so a NaN float goes in as its four bytes.
constexpr const char* kCreateSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;";

PrefsStore* g_current = nullptr;

bool sameValue(int a, int b) { return a == b; }
// Bitwise, so that 0.0 and -0.0 are different values and a NaN equals itself.
bool sameValue(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameValue(const std::string& a, std::string_view b) { return a == b; }

std::string errorOf(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs one statement that yields at most one row and returns its first column as text.
bool queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out = text ? text : "";
    } else {
        out.clear();
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool queryInt(sqlite3* db, const char* sql, long long& out) {
    std::string text;
    if (!queryText(db, sql, text)) return false;
    out = std::atoll(text.c_str());
    return true;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
    fs::path out = p;
    out += std::string(suffix);
    return out;
}

}  // namespace

std::string_view typeName(PrefType type) {
    switch (type) {
        case PrefType::Int: return "int";
        case PrefType::Float: return "float";
        case PrefType::String: return "string";
    }
    return "?";
}

PrefsStore::PrefsStore() : path_(":memory:") { keepRoom(); }

PrefsStore::PrefsStore(const fs::path& path) {
    keepRoom();
    open(path);
}

void PrefsStore::keepRoom() {
    Map made;
    while (spare_.size() < kKeysAhead) {
        std::string key;
        key.reserve(kKeyRoom);
        key.assign(1, char('a' + spare_.size()));
        spare_.push_back(made.extract(made.emplace(std::move(key), PrefValue()).first));
    }
    values_.reserve(values_.size() + spare_.size());
}

PrefsStore::~PrefsStore() {
    close();
    if (g_current == this) g_current = nullptr;
}

PrefsStore& PrefsStore::current() {
    static PrefsStore fallback;
    return g_current ? *g_current : fallback;
}

void PrefsStore::setCurrent(PrefsStore* store) { g_current = store; }

// --- opening -------------------------------------------------------------------------------

bool PrefsStore::open(const fs::path& path) {
    close();
    path_ = path;
    if (path == ":memory:") return false;

    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::info("prefs: cannot make the folder of {} ({}); keeping preferences in memory only", shown(path),
                  ec.message());
        return false;
    }

    bool existed = fs::exists(fs::symlink_status(path, ec));
    std::string problem;
    Opened first = openFile(problem);
    if (first == Opened::Ok) return true;
    if (first == Opened::ReadOnly) {
        // The player still plays with their progress; the file is left for whoever can fix it.
        Log::info("prefs: {} cannot be written ({}); playing on its saved values in memory, changes are not saved",
                  shown(path), problem);
        return false;
    }
    closeDb();

    if (!existed) {
        // Nothing of ours to keep: whatever the failed attempt left behind is empty.
        fs::remove(path, ec);
        Log::info("prefs: cannot create {} ({}); keeping preferences in memory only", shown(path), problem);
        return false;
    }
    if (first == Opened::Unavailable) {
        // Locked by another copy of the game, disk full, a read error: the file may well be fine,
        // and moving it aside would hide the player's progress on the next launch.
        Log::info("prefs: cannot use {} now ({}); keeping preferences in memory only", shown(path), problem);
        return false;
    }

    fs::path aside = withSuffix(path, ".corrupt-" + timestamp());
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = withSuffix(path, ".corrupt-" + timestamp() + "-" + std::to_string(n));
    fs::rename(path, aside, ec);
    if (ec) {
        Log::info("prefs: {} is unusable ({}) and cannot be moved aside ({}); keeping preferences in memory only",
                  shown(path), problem, ec.message());
        return false;
    }
    // The write-ahead log belongs to the old file: keep it beside it, under the name SQLite would
    // look for. The shared-memory index is rebuilt from the log, so it can go.
    fs::rename(withSuffix(path, "-wal"), withSuffix(aside, "-wal"), ec);
    fs::remove(withSuffix(path, "-shm"), ec);

    std::string again;
    if (openFile(again) == Opened::Ok) {
        Log::info("prefs: {} was unusable ({}); moved aside to {}; starting with an empty store", shown(path),
                  problem, shown(aside));
        return true;
    }
    closeDb();
    Log::info("prefs: {} was unusable ({}); moved aside to {}; a new store cannot be made ({}); keeping "
              "preferences in memory only",
              shown(path), problem, shown(aside), again);
    return false;
}

PrefsStore::Opened PrefsStore::failure(std::string& problem, std::string what) {
    problem = std::move(what);
    switch (db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT: return Opened::Unavailable;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return Opened::CannotWrite;
        default: return Opened::Unusable;
    }
}

PrefsStore::Opened PrefsStore::openFile(std::string& problem) {
    std::error_code ec;
    if (const auto st = fs::status(path_, ec); fs::exists(st) && !fs::is_regular_file(st)) {
        problem = fs::is_directory(st) ? "it is a folder" : "it is not a file";
        return Opened::Unusable;
    }
    if (cutShort(path_, problem)) return Opened::Unusable;
    Opened opened = connect(Access::ReadWrite, problem);
    if (opened == Opened::Ok) opened = proveWritable(problem);
    if (opened == Opened::Ok || opened == Opened::ReadOnly) reportUnreadable();
    // A write that finds the file locked from now on stays pending and is retried later.
    if (opened == Opened::Ok) sqlite3_busy_timeout(db_, 0);
    if (opened != Opened::CannotWrite) return opened;

    // SQLite would not open it for writing; reading it may still work. Without a folder to
    // write in, SQLite cannot make its log, so the last resort reads the file alone, which is
    // only whole when there is no log to miss.
    const std::string refused = problem;
    closeDb();
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        if (access == Access::Immutable && logHasContent(path_)) break;
        std::string readProblem;
        Opened read = connect(access, readProblem);
        if (read == Opened::Ok) {
            releaseDb();
            reportUnreadable();
            problem = whyNotWritable(path_, refused);
            return Opened::ReadOnly;
        }
        closeDb();
        if (read != Opened::CannotWrite) {
            problem = readProblem;
            return read;
        }
    }
    problem = refused;
    return Opened::Unusable;
}

PrefsStore::Opened PrefsStore::connect(Access access, std::string& problem) {
    std::string name = path_.string();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (access != Access::ReadWrite) {
        name = fileUri(path_) + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
        flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) return failure(problem, errorOf(db_));
    sqlite3_extended_result_codes(db_, 1);
    // Opening happens before the first frame and may wait a moment for another program's
    // checkpoint; once open, the frame loop never waits (see openFile).
    sqlite3_busy_timeout(db_, 250);
    const bool writing = access == Access::ReadWrite;
    if (writing && sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return Opened::CannotWrite;
    }

    std::string check;
    if (!queryText(db_, "PRAGMA quick_check;", check)) return failure(problem, errorOf(db_));
    if (check != "ok") {
        problem = "failed its check: " + check;
        return Opened::Unusable;
    }

    long long appId = 0, version = 0, objects = 0;
    if (!queryInt(db_, "PRAGMA application_id;", appId) || !queryInt(db_, "PRAGMA user_version;", version) ||
        !queryInt(db_, "SELECT count(*) FROM sqlite_schema;", objects))
        return failure(problem, errorOf(db_));
    if (appId == 0 && version == 0 && objects == 0) {
        if (!writing) return Opened::Ok;  // an empty file: nothing to read
        std::string sql = std::string("BEGIN;") + kCreateSchema + "PRAGMA application_id=" +
                          std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                          ";COMMIT;";
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failure(problem, errorOf(db_));
    } else if (appId != kApplicationId || version != kSchemaVersion) {
        problem = "not a preferences store of this game";
        return Opened::Unusable;
    }

    if (writing) {
        const char* upsert =
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
        if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1;", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "DELETE FROM prefs;", -1, SQLITE_PREPARE_PERSISTENT, &eraseAll_, nullptr) !=
                SQLITE_OK)
            return failure(problem, "wrong layout: " + errorOf(db_));
    }
    if (!load(problem)) return failure(problem, problem);
    if (!writing) return Opened::Ok;

    // The first change to a file that was already there, so it waits until the file proved ours.
    std::string mode;
    if (!queryText(db_, "PRAGMA journal_mode=WAL;", mode)) return failure(problem, errorOf(db_));
    if (mode != "wal")
        Log::info("prefs: {} cannot use a write-ahead log (journal mode {}); writes stay durable but slower",
                  shown(path_), mode);
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure(problem, errorOf(db_));
    return Opened::Ok;
}

// SQLite can fall back to reading only (a folder where its shared-memory index goes, a log it
// may not write) and then fail every write; one write that changes nothing finds out at once.
PrefsStore::Opened PrefsStore::proveWritable(std::string& problem) {
    const std::string sql = "BEGIN IMMEDIATE; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return Opened::Ok;
    const int code = sqlite3_errcode(db_) & 0xff;
    const std::string says = errorOf(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    // Another program inside a write, or a full disk: writes wait for them and are retried.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL) return Opened::Ok;
    problem = whyNotWritable(path_, says);
    releaseDb();
    return Opened::ReadOnly;
}

bool PrefsStore::load(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = "wrong layout: " + errorOf(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText, size_t(sqlite3_column_bytes(stmt, 0)));
        std::optional<PrefValue> value;
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v >= INT_MIN && v <= INT_MAX) value.emplace(std::in_place_type<int>, int(v));
                break;
            }
            case SQLITE_FLOAT: value.emplace(std::in_place_type<float>, float(sqlite3_column_double(stmt, 1))); break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                value.emplace(std::in_place_type<std::string>, text, size_t(sqlite3_column_bytes(stmt, 1)));
                break;
            }
            case SQLITE_BLOB:
                if (sqlite3_column_bytes(stmt, 1) == sizeof(float)) {
                    float f;
                    std::memcpy(&f, sqlite3_column_blob(stmt, 1), sizeof f);
                    value.emplace(std::in_place_type<float>, f);
                }
                break;
        }
        if (value) values_.insert_or_assign(std::move(key), std::move(*value));
        else unreadable_.push_back(std::move(key));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        problem = errorOf(db_);
        return false;
    }
    keepRoom();
    return true;
}

void PrefsStore::reportUnreadable() {
    if (unreadable_.empty()) return;
    std::string names;
    for (size_t i = 0; i < unreadable_.size() && i < 3; ++i) names += (i ? ", " : "") + quoteForMessage(unreadable_[i]);
    if (unreadable_.size() > 3) names += ", ...";
    const bool kept = db_ && setAsideUnreadable();
    Log::info("prefs: {} holds {} entries that are not an int, float or string ({}); they read as absent{}",
              shown(path_), unreadable_.size(), names, kept ? " and are kept in its table \"unreadable\"" : "");
    if (kept) unreadable_.clear();
}

// Rows none of our writes could make are moved to a table of their own, so they are reported
// once and not at every launch, and stay in the file for whoever wants to look.
bool PrefsStore::setAsideUnreadable() {
    sqlite3_stmt* move = nullptr;
    bool ok = sqlite3_exec(db_,
                           "BEGIN IMMEDIATE; CREATE TABLE IF NOT EXISTS unreadable(key TEXT NOT NULL, value ANY, "
                           "found TEXT NOT NULL) STRICT;",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_,
                                 "INSERT INTO unreadable SELECT key, value, datetime('now') FROM prefs WHERE key = ?1;",
                                 -1, &move, nullptr) == SQLITE_OK;
    for (const std::string& key : unreadable_) {
        if (!ok) break;
        sqlite3_bind_text(move, 1, key.data(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(erase_, 1, key.data(), int(key.size()), SQLITE_STATIC);
        ok = sqlite3_step(move) == SQLITE_DONE && run(erase_);
        sqlite3_reset(move);
    }
    sqlite3_finalize(move);
    ok = ok && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return ok;
}

// Closes the file but keeps what was read from it.
void PrefsStore::releaseDb() {
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Forgets the file and everything read from it, so a failed open leaves nothing half-loaded.
void PrefsStore::closeDb() {
    releaseDb();
    values_.clear();
    unreadable_.clear();
}

void PrefsStore::close() {
    if (db_ && pending()) {
        sqlite3_busy_timeout(db_, int(timing_.waitAtClose.count()));
        if (!writePending())
            Log::info("prefs: {} pending changes could not be saved to {} ({})", unsaved_.size() + unsavedAll_,
                      shown(path_), writeError_);
    }
    closeDb();
    unsaved_.clear();
    unsavedAll_ = false;
    writeFailureReported_ = false;
    diskWrites_ = 0;
    path_ = ":memory:";
}

// --- reading -------------------------------------------------------------------------------

const PrefValue* PrefsStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PrefsStore::getInt(std::string_view key, int absent) const {
    const PrefValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : absent;
}

float PrefsStore::getFloat(std::string_view key, float absent) const {
    const PrefValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : absent;
}

std::string PrefsStore::getString(std::string_view key, std::string_view absent) const {
    const PrefValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(absent);
}

bool PrefsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

std::optional<PrefType> PrefsStore::typeOf(std::string_view key) const {
    const PrefValue* v = find(key);
    if (!v) return std::nullopt;
    return kv::typeOf(*v);
}

std::vector<PrefEntry> PrefsStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    std::sort(out.begin(), out.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

// --- writing -------------------------------------------------------------------------------

template <class T, class In>
void PrefsStore::set(std::string_view key, In value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        if (!spare_.empty() && key.size() <= spare_.back().key().capacity()) {
            Map::node_type entry = std::move(spare_.back());
            spare_.pop_back();
            entry.key().assign(key);
            entry.mapped().template emplace<T>(value);
            values_.insert(std::move(entry));
        } else {
            values_.emplace(std::string(key), PrefValue(std::in_place_type<T>, value));
        }
    } else if (T* cur = std::get_if<T>(&it->second)) {
        if (sameValue(*cur, value)) return;
        *cur = value;
    } else {
        it->second.template emplace<T>(value);
    }
    save(key);
}

void PrefsStore::setInt(std::string_view key, int value) { set<int>(key, value); }
void PrefsStore::setFloat(std::string_view key, float value) { set<float>(key, value); }
void PrefsStore::setString(std::string_view key, std::string_view value) { set<std::string>(key, value); }

void PrefsStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save(key);
}

void PrefsStore::deleteAll() {
    const bool wasPending = pending();
    if (values_.empty() && !wasPending && unreadable_.empty()) return;
    values_.clear();
    unsaved_.clear();
    unreadable_.clear();
    if (!db_) return;
    if (!wasPending && run(eraseAll_)) {
        ++diskWrites_;
        return;
    }
    if (!wasPending) lastTry_ = std::chrono::steady_clock::now();
    unsavedAll_ = true;
    reportWriteFailure();
}

void PrefsStore::flush() {
    if (!db_) return;
    if (pending()) writePending();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsStore::retryPending() {
    if (db_ && pending() && std::chrono::steady_clock::now() - lastTry_ >= timing_.retryEvery) writePending();
}

// While anything is pending, a new write joins it: the retry keeps the order of the changes,
// and a locked file costs one attempt now and then instead of one per write.
void PrefsStore::save(std::string_view key) {
    if (!db_) return;
    if (pending()) {
        unsaved_.emplace(key);
        retryPending();
        return;
    }
    if (saveNow(key)) {
        ++diskWrites_;
        return;
    }
    lastTry_ = std::chrono::steady_clock::now();
    unsaved_.emplace(key);
    reportWriteFailure();
}

bool PrefsStore::saveNow(std::string_view key) {
    const PrefValue* v = find(key);
    sqlite3_stmt* stmt = v ? upsert_ : erase_;
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (v) {
        switch (v->index()) {
            case 0: sqlite3_bind_int(stmt, 2, std::get<int>(*v)); break;
            case 1: {
                const float& f = std::get<float>(*v);
                if (std::isnan(f)) sqlite3_bind_blob(stmt, 2, &f, sizeof f, SQLITE_STATIC);
                else sqlite3_bind_double(stmt, 2, f);
                break;
            }
            default: {
                const auto& s = std::get<std::string>(*v);
                sqlite3_bind_text(stmt, 2, s.data(), int(s.size()), SQLITE_STATIC);
            }
        }
    }
    return run(stmt);
}

bool PrefsStore::run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Everything pending in one transaction, so it lands whole or not at all.
bool PrefsStore::writePending() {
    lastTry_ = std::chrono::steady_clock::now();
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        writeError_ = errorOf(db_);
        return false;
    }
    std::uint64_t statements = 0;
    bool ok = !unsavedAll_ || run(eraseAll_);
    statements += unsavedAll_;
    for (auto it = unsaved_.begin(); ok && it != unsaved_.end(); ++it, ++statements) ok = saveNow(*it);
    if (ok && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK) {
        diskWrites_ += statements;
        unsaved_.clear();
        unsavedAll_ = false;
        return true;
    }
    writeError_ = errorOf(db_);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

void PrefsStore::reportWriteFailure() {
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    Log::info("prefs: cannot write to {} ({}); changes are kept in memory and retried", shown(path_),
              errorOf(db_));
}

}  // namespace kv
