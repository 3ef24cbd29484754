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

PrefsStore::PrefsStore() : path_(":memory:") {}

PrefsStore::PrefsStore(const fs::path& path) { open(path); }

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
        Log::info("prefs: cannot make the folder of {} ({}); keeping preferences in memory only", path.string(),
                  ec.message());
        return false;
    }

    bool existed = fs::exists(fs::symlink_status(path, ec));
    std::string problem;
    Opened first = openFile(problem);
    if (first == Opened::Ok) return true;
    closeDb();

    if (!existed) {
        // Nothing of ours to keep: whatever the failed attempt left behind is empty.
        fs::remove(path, ec);
        Log::info("prefs: cannot create {} ({}); keeping preferences in memory only", path.string(), problem);
        return false;
    }
    if (first == Opened::Unavailable) {
        // Locked by another copy of the game, disk full, a read error: the file may well be fine,
        // and moving it aside would hide the player's progress on the next launch.
        Log::info("prefs: cannot use {} now ({}); keeping preferences in memory only", path.string(), problem);
        return false;
    }

    fs::path aside = withSuffix(path, ".corrupt-" + timestamp());
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
        aside = withSuffix(path, ".corrupt-" + timestamp() + "-" + std::to_string(n));
    fs::rename(path, aside, ec);
    if (ec) {
        Log::info("prefs: {} is unusable ({}) and cannot be moved aside ({}); keeping preferences in memory only",
                  path.string(), problem, ec.message());
        return false;
    }
    // The write-ahead log belongs to the old file: keep it beside it, under the name SQLite would
    // look for. The shared-memory index is rebuilt from the log, so it can go.
    fs::rename(withSuffix(path, "-wal"), withSuffix(aside, "-wal"), ec);
    fs::remove(withSuffix(path, "-shm"), ec);

    std::string again;
    if (openFile(again) == Opened::Ok) {
        Log::info("prefs: {} was unusable ({}); moved aside to {}; starting with an empty store", path.string(),
                  problem, aside.string());
        return true;
    }
    closeDb();
    Log::info("prefs: {} was unusable ({}); moved aside to {}; a new store cannot be made ({}); keeping "
              "preferences in memory only",
              path.string(), problem, aside.string(), again);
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
        default: return Opened::Unusable;
    }
}

PrefsStore::Opened PrefsStore::openFile(std::string& problem) {
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return failure(problem, errorOf(db_));
    sqlite3_extended_result_codes(db_, 1);
    // Only another copy of the game could hold the file; the frame loop must not wait long for it.
    sqlite3_busy_timeout(db_, 250);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        problem = "the file is read-only";
        return Opened::Unusable;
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
        std::string sql = std::string("BEGIN;") + kCreateSchema + "PRAGMA application_id=" +
                          std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kSchemaVersion) +
                          ";COMMIT;";
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failure(problem, errorOf(db_));
    } else if (appId != kApplicationId || version != kSchemaVersion) {
        problem = "not a preferences store of this game";
        return Opened::Unusable;
    }

    const char* upsert =
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value;";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1;", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs;", -1, SQLITE_PREPARE_PERSISTENT, &eraseAll_, nullptr) !=
            SQLITE_OK)
        return failure(problem, "wrong layout: " + errorOf(db_));
    if (!load(problem)) return failure(problem, problem);

    // The first change to a file that was already there, so it waits until the file proved ours.
    std::string mode;
    if (!queryText(db_, "PRAGMA journal_mode=WAL;", mode)) return failure(problem, errorOf(db_));
    if (mode != "wal")
        Log::info("prefs: {} cannot use a write-ahead log (journal mode {}); writes stay durable but slower",
                  path_.string(), mode);
    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failure(problem, errorOf(db_));
    return Opened::Ok;
}

bool PrefsStore::load(std::string& problem) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs;", -1, &stmt, nullptr) != SQLITE_OK) {
        problem = "wrong layout: " + errorOf(db_);
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText, size_t(sqlite3_column_bytes(stmt, 0)));
        switch (sqlite3_column_type(stmt, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                if (v < INT_MIN || v > INT_MAX) {
                    ++skipped;
                    break;
                }
                values_.insert_or_assign(std::move(key), PrefValue(std::in_place_type<int>, int(v)));
                break;
            }
            case SQLITE_FLOAT:
                values_.insert_or_assign(std::move(key),
                                         PrefValue(std::in_place_type<float>, float(sqlite3_column_double(stmt, 1))));
                break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                values_.insert_or_assign(std::move(key),
                                         PrefValue(std::in_place_type<std::string>, text, size_t(sqlite3_column_bytes(stmt, 1))));
                break;
            }
            case SQLITE_BLOB:
                if (sqlite3_column_bytes(stmt, 1) == sizeof(float)) {
                    float f;
                    std::memcpy(&f, sqlite3_column_blob(stmt, 1), sizeof f);
                    values_.insert_or_assign(std::move(key), PrefValue(std::in_place_type<float>, f));
                } else {
                    ++skipped;
                }
                break;
            default: ++skipped;
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        problem = errorOf(db_);
        return false;
    }
    // Rows none of our writes could make; they stay in the file for whoever wants to look, and a
    // reset removes them with the rest.
    if (skipped > 0) {
        strayRows_ = true;
        Log::info("prefs: {} holds {} entries that are not an int, float or string; they read as absent",
                  path_.string(), skipped);
    }
    return true;
}

// Forgets the file and everything read from it, so a failed open leaves nothing half-loaded.
void PrefsStore::closeDb() {
    values_.clear();
    strayRows_ = false;
    for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void PrefsStore::close() {
    if (db_) retryUnsaved();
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
        values_.emplace(std::string(key), PrefValue(std::in_place_type<T>, value));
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
    if (values_.empty() && unsaved_.empty() && !unsavedAll_ && !strayRows_) return;
    values_.clear();
    unsaved_.clear();
    strayRows_ = false;
    if (!db_) return;
    if (!run(eraseAll_)) {
        unsavedAll_ = true;
        reportWriteFailure();
    }
}

void PrefsStore::flush() {
    if (!db_) return;
    retryUnsaved();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void PrefsStore::save(std::string_view key) {
    if (!db_) return;
    if (retryUnsaved() && saveNow(key)) return;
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
    if (rc != SQLITE_DONE) return false;
    ++diskWrites_;
    return true;
}

// True once nothing is pending that must reach the file before a newer write.
bool PrefsStore::retryUnsaved() {
    if (unsavedAll_) {
        if (!run(eraseAll_)) return false;
        unsavedAll_ = false;
    }
    for (auto it = unsaved_.begin(); it != unsaved_.end();)
        it = saveNow(*it) ? unsaved_.erase(it) : std::next(it);
    return true;
}

void PrefsStore::reportWriteFailure() {
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    Log::info("prefs: cannot write to {} ({}); changes are kept in memory and retried", path_.string(),
              errorOf(db_));
}

}  // namespace kv
