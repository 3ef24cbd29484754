#pragma once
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
// never reports errors to its caller: a file it cannot use is moved aside and replaced, and if no
// file can be made at all it carries on in memory, saying so once in the log.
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
    // Writes are durable already; this retries any that failed and folds the log into the file.
    void flush();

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
    const PrefValue* find(std::string_view key) const;

    enum class Opened { Ok, Unusable, Unavailable };
    Opened openFile(std::string& problem);
    Opened failure(std::string& problem, std::string what);
    bool load(std::string& problem);
    void closeDb();
    void save(std::string_view key);
    bool saveNow(std::string_view key);
    bool run(sqlite3_stmt* stmt);
    bool retryUnsaved();
    void reportWriteFailure();

    std::filesystem::path path_;
    Map values_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    std::uint64_t diskWrites_ = 0;
    // Keys whose last change did not reach the file (disk full, file gone); retried on later writes.
    KeySet unsaved_;
    bool unsavedAll_ = false;  // a failed deleteAll, replayed before the keys above
    bool strayRows_ = false;   // rows in the file that load() could not read
    bool writeFailureReported_ = false;
};

}  // namespace kv
