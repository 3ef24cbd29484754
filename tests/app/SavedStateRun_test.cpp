// The korvane binary on a saved state that is damaged, locked or odd: it always starts, keeps what
// can be kept, says what is wrong in one line, and --dump stays JSON a parser accepts.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data folder of its own per test, removed afterwards.
class SavedStateRun : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = fs::temp_directory_path() / ("korvane-saved-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path store() const { return dir / "prefs.sqlite"; }

    Outcome korvane(const std::string& args, const std::string& prefix = "") const {
        const fs::path errFile = dir.string() + ".stderr";
        const std::string cmd = prefix + std::string(KORVANE_BINARY_DIR) + "/app/korvane --data-dir " + dir.string() +
                                " " + args + " 2>" + errFile.string();
        Outcome r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            size_t got;
            while ((got = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, got);
            const int raw = pclose(p);
            r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        r.err = readAll(errFile);
        fs::remove(errFile);
        return r;
    }

    fs::path dir;
};

// The keys a parser would choke on if they were written as they are stored; the ones that are not
// UTF-8 come back with U+FFFD in place of each bad byte.
TEST_F(SavedStateRun, TheDumpIsJsonWhateverTheStoredKeysAre) {
    const struct {
        std::string stored, dumped;
    } keys[] = {
        {"", ""},
        {"\"", "\""},
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"\\\"", "\\\""},
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
        {"line\nbreak\r\ttab\x01\x1f\x7f", "line\nbreak\r\ttab\x01\x1f\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"lone\xff", "lone\xef\xbf\xbd"},
        {"overlong\xc0\xaf", "overlong\xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate\xed\xa0\x80", "surrogate\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"cut\xe2\x82", "cut\xef\xbf\xbd\xef\xbf\xbd"},
        {"past\xf4\x90\x80\x80", "past\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    {
        kv::PrefsStore s(store());
        ASSERT_TRUE(s.onDisk());
        int n = 0;
        for (const auto& k : keys) s.setInt(k.stored, ++n);
        s.setString("USERNAME", "bad\xfe value \"q\"\n");
    }
    Outcome r = korvane("--headless --frames 1 --dump");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json dump;
    ASSERT_NO_THROW(dump = nlohmann::json::parse(r.out)) << r.out;
    const auto& prefs = dump.at("prefs");
    int n = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::PrintToString(k.stored));
        ++n;
        ASSERT_TRUE(prefs.contains(k.dumped));
        EXPECT_EQ(prefs.at(k.dumped), n);
    }
    EXPECT_EQ(prefs.at("USERNAME"), "bad\xef\xbf\xbd value \"q\"\n");
}

void writeBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

void flipBytes(const fs::path& p, size_t from, size_t to) {
    std::string bytes = readAll(p);
    ASSERT_GE(bytes.size(), to);
    for (size_t i = from; i < to; ++i) bytes[i] = char(~bytes[i]);
    writeBytes(p, bytes);
}

void sql(const fs::path& p, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Enough values for the file to span several pages, so one page can be damaged on its own.
void fillPages(const fs::path& p) {
    kv::PrefsStore s(p);
    for (int i = 0; i < 400; ++i) s.setString("KEY_" + std::to_string(i), std::string(100, 'v'));
}

int prefsLines(const std::string& err) {
    int n = 0;
    for (size_t at = err.find("prefs: "); at != std::string::npos; at = err.find("prefs: ", at + 1)) ++n;
    return n;
}

// Another program's connection, inside a write transaction until released.
class LockHolder {
public:
    explicit LockHolder(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() { sqlite3_close(db_); }
    bool held() const { return held_; }
    void release() { held_ = held_ && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK; }
    long long number(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        long long v = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// What the player meets with each kind of trouble: the game runs, the dump is JSON, the saved
// Battery is there unless the file was damaged, one line says what is wrong, and a file that is
// not damaged stays where it is.
TEST_F(SavedStateRun, EveryTroubledStoreStillStartsTheGameAndDumpsJson) {
    const auto perms = [](const fs::path& p, fs::perms to) { fs::permissions(p, to); };
    const struct Case {
        const char* what;
        std::function<void(const fs::path& store)> trouble;
        bool asPlayer;  // permissions do not stop root
        nlohmann::json coins;  // null: absent
        const char* said;  // empty: nothing to say
        bool aside;        // the file could not be used and is kept beside the new one
    } cases[] = {
        {"read-only file", [&](const fs::path& f) { perms(f, fs::perms::owner_read | fs::perms::others_read); }, true,
         50, "the file is read-only", false},
        {"read-only folder", [&](const fs::path& f) { perms(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
         true, 50, "its folder is read-only", false},
        {"a folder at the log's path", [](const fs::path& f) { fs::create_directory(f.string() + "-wal"); }, false, 50,
         "-wal\" is a folder", false},
        {"a folder at the index's path", [](const fs::path& f) { fs::create_directory(f.string() + "-shm"); }, false, 50,
         "-shm\" is a folder", false},
        {"cut inside its last page",
         [](const fs::path& f) {
             { kv::PrefsStore s(f); s.setString("EMAIL", std::string(4092, 'e')); }
             fs::resize_file(f, fs::file_size(f) - 4095);
         },
         false, nullptr, "moved aside", true},
        {"odd key names",
         [](const fs::path& f) {
             kv::PrefsStore s(f);
             for (const char* key : {"", "\"", "\\", "\n", "\xff"}) s.setInt(key, 1);
         },
         false, 50, "", false},
        {"zero length", [](const fs::path& f) { fs::resize_file(f, 0); }, false, nullptr, "", false},
        {"cut to one page and a bit", [](const fs::path& f) { fillPages(f); fs::resize_file(f, 4096 + 100); }, false,
         nullptr, "moved aside", true},
        {"bytes flipped in the header", [](const fs::path& f) { flipBytes(f, 0, 16); }, false, nullptr, "moved aside",
         true},
        {"bytes flipped in a page", [](const fs::path& f) { fillPages(f); flipBytes(f, 4096 + 8, 2 * 4096); }, false,
         nullptr, "moved aside", true},
        {"a folder in its place", [](const fs::path& f) { fs::remove(f); fs::create_directories(f / "inside"); }, false,
         nullptr, "moved aside", true},
        // SQLite checks the log's checksums and ignores a log that fails them.
        {"a garbage log", [](const fs::path& f) { writeBytes(f.string() + "-wal", std::string(5000, '\x5a')); }, false,
         50, "", false},
        {"another program's database",
         [](const fs::path& f) {
             fs::remove(f);
             sql(f, "CREATE TABLE scores(name TEXT, score INTEGER); INSERT INTO scores VALUES('x', 1);");
         },
         false, nullptr, "moved aside", true},
        // A value of the wrong type is the player's own: it stays in the file, and the game reads 0.
        {"values of the wrong type",
         [](const fs::path& f) {
             sql(f, "UPDATE prefs SET value = 'lots' WHERE key = 'COINS'; INSERT INTO prefs VALUES('volumeMain', 'loud');"
                    "INSERT INTO prefs VALUES('Boost', 2.5);");
         },
         false, "lots", "", false},
        {"a 1 MB string", [](const fs::path& f) { kv::PrefsStore s(f); s.setString("USERNAME", std::string(1 << 20, 'u')); },
         false, 50, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dir, fs::perms::owner_all);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        { kv::PrefsStore s(store()); s.setInt("COINS", 50); }
        c.trouble(store());
        const bool dropRoot = c.asPlayer && ::geteuid() == 0;
        if (dropRoot) {
            for (const auto& e : fs::directory_iterator(dir)) ASSERT_EQ(::chown(e.path().c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
        }

        Outcome r = korvane("--headless --frames 2 --dump", dropRoot ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "");
        ASSERT_EQ(r.status, 0) << r.err;
        nlohmann::json dump;
        ASSERT_NO_THROW(dump = nlohmann::json::parse(r.out)) << r.out;
        const auto& prefs = dump.at("prefs");
        EXPECT_EQ(prefs.contains("COINS") ? prefs.at("COINS") : nlohmann::json(), c.coins);
        EXPECT_EQ(prefsLines(r.err), *c.said ? 1 : 0) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        const bool movedAside = std::any_of(fs::directory_iterator(dir), fs::directory_iterator(), [](const auto& e) {
            return e.path().filename().string().find(".corrupt-") != std::string::npos;
        });
        EXPECT_EQ(movedAside, c.aside);
    }
}

// Another program holds the write lock while the game starts and lets go once the game has said
// it cannot write: the run goes on, and what it wrote lands by the time it has quit.
TEST_F(SavedStateRun, TheGameRunsUnderAHeldWriteLockAndItsWritesLandAtQuit) {
    { kv::PrefsStore s(store()); s.setInt("COINS", 50); }
    LockHolder holder(store());
    ASSERT_TRUE(holder.held());

    const std::string cmd = std::string(KORVANE_BINARY_DIR) + "/app/korvane --data-dir " + dir.string() +
                            " --headless --frames 2 --set COINS=51 --dump 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said, dumped;
    char line[1 << 16];
    while (std::fgets(line, sizeof line, p)) {
        if (line[0] == '{') dumped += line;
        else said += line;
        if (said.find("cannot write") != std::string::npos) holder.release();
    }
    EXPECT_EQ(pclose(p), 0) << said;
    EXPECT_FALSE(holder.held());
    EXPECT_EQ(prefsLines(said), 1) << said;
    nlohmann::json dump;
    ASSERT_NO_THROW(dump = nlohmann::json::parse(dumped)) << dumped;
    EXPECT_EQ(dump.at("prefs").value("COINS", -1), 51);
    EXPECT_EQ(holder.number("SELECT value FROM prefs WHERE key = 'COINS';"), 51);
}

}  // namespace
