#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

enum class PrefType { Int, Float, String };

// Alternatives in PrefType order, so PrefType(value.index()) is the type.
using PrefValue = std::variant<int, float, std::string>;

inline PrefType typeOf(const PrefValue& v) { return PrefType(v.index()); }
std::string_view typeName(PrefType type);  // "int", "float", "string"

struct PrefEntry {
    std::string key;
    PrefValue value;
    PrefType type() const { return typeOf(value); }
};

// The saved state: one int, float or string per key. Reads come from memory; every write that
// changes a value is committed to SQLite at once (WAL, synchronous=FULL), so a killed process or a
// power cut loses nothing that was written, and a write that changes nothing does no I/O. The store
// never reports errors to its caller, and says what went wrong once in the log: a damaged file is
// moved aside and replaced; a file it may read but not write is read and left where it is, and
// the game plays on in memory; if no file can be made at all it carries on in memory. A write
// that finds the file locked by another program stays pending and is retried now and then; the
// frame loop never waits for the lock, and closing the store waits for it a little.
class PrefsStore {
public:
    PrefsStore();  // in memory only
    explicit PrefsStore(const std::filesystem::path& path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // ":memory:" keeps the store in memory. Any other path is a file whose folder is created.
    // Drops whatever was open before. False when the store ended up in memory only.
    bool open(const std::filesystem::path& path);
    void close();
    bool onDisk() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    int getInt(std::string_view key, int absent = 0) const;
    float getFloat(std::string_view key, float absent = 0.f) const;
    std::string getString(std::string_view key, std::string_view absent = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // Writes are durable already; this tries any pending ones once more, without waiting, and
    // folds the log into the file.
    void flush();
    // Called once a frame: pending writes are tried again when `retryEvery` has passed.
    void retryPending();

    struct Timing {
        std::chrono::milliseconds retryEvery{250};
        std::chrono::milliseconds waitAtClose{2000};  // for a lock held elsewhere, with writes pending
    };
    void setTiming(Timing timing) { timing_ = timing; }

    std::optional<PrefType> typeOf(std::string_view key) const;
    std::vector<PrefEntry> entries() const;  // sorted by key
    size_t size() const { return values_.size(); }

    // Statements committed to the file since it was opened (for tests and benchmarks).
    std::uint64_t diskWrites() const { return diskWrites_; }

    // The store the game reads through Prefs. Never null: without a store of its own the game
    // gets an in-memory one. A store that is destroyed while current stops being current.
    static PrefsStore& current();
    static void setCurrent(PrefsStore* store);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

    template <class T, class In>
    void set(std::string_view key, In value);
    // Room for keys written for the first time (an introduction seen, a record set): a few
    // entries made ahead, their keys with room, and the table sized for them, so that such a
    // write in a frame takes no heap. Made with the store and after each load.
    void keepRoom();
    static constexpr size_t kKeysAhead = 16, kKeyRoom = 40;
    std::vector<Map::node_type> spare_;
    const PrefValue* find(std::string_view key) const;

    // ReadOnly: the values are loaded, the file is closed. CannotWrite: SQLite refused to open
    // the file for writing before anything was read.
    enum class Opened { Ok, ReadOnly, CannotWrite, Unusable, Unavailable };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    Opened openFile(std::string& problem);
    Opened connect(Access access, std::string& problem);
    Opened proveWritable(std::string& problem);
    Opened failure(std::string& problem, std::string what);
    bool load(std::string& problem);
    void reportUnreadable();
    bool setAsideUnreadable();
    void releaseDb();
    void closeDb();
    void save(std::string_view key);
    bool saveNow(std::string_view key);
    bool run(sqlite3_stmt* stmt);
    bool pending() const { return unsavedAll_ || !unsaved_.empty(); }
    bool writePending();
    void reportWriteFailure();

    std::filesystem::path path_;
    Map values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::uint64_t diskWrites_ = 0;
    Timing timing_;
    // Keys whose last change did not reach the file (locked, disk full); written together, in one
    // transaction, at the next retry.
    KeySet unsaved_;
    bool unsavedAll_ = false;  // a failed deleteAll, replayed before the keys above
    std::chrono::steady_clock::time_point lastTry_;
    std::string writeError_;  // SQLite's words for the last failed retry
    std::vector<std::string> unreadable_;  // keys of rows in the file that load() could not read
    bool writeFailureReported_ = false;
};

}  // namespace kv
