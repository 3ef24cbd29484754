// What the store does when things go wrong: a killed process, a damaged or foreign file, a folder
// it cannot write, a file held by someone else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "PrefsTestSupport.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Observer;
using test::readAll;
using test::writeAll;

class PrefsRecovery : public test::TempFolder {};

// The child writes and dies at once, without closing the store; the parent then finds the writes.
TEST_F(PrefsRecovery, WritesSurviveAProcessKilledRightAfterThem) {
    struct Death {
        const char* what;
        void (*die)();
    };
    const Death deaths[] = {
        {"SIGKILL", [] { ::kill(::getpid(), SIGKILL); }},
        {"_exit", [] { ::_exit(0); }},
    };
    for (const auto& d : deaths) {
        SCOPED_TRACE(d.what);
        fs::remove(file());
        fs::remove(file().string() + "-wal");
        fs::remove(file().string() + "-shm");
        pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PrefsStore s(file());
            s.setInt("COINS", 1234);
            s.setFloat("volumeMain", -12.5f);
            s.setString("COME_BACK", "BuyBack");
            s.setInt("COINS", 1235);
            d.die();
            ::_exit(3);  // not reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The last write is still only in the write-ahead log: nothing closed the store.
        EXPECT_TRUE(fs::exists(file().string() + "-wal"));

        PrefsStore s(file());
        ASSERT_TRUE(s.onDisk());
        EXPECT_EQ(s.getInt("COINS"), 1235);
        EXPECT_EQ(s.getFloat("volumeMain"), -12.5f);
        EXPECT_EQ(s.getString("COME_BACK"), "BuyBack");
        EXPECT_EQ(prefsLogLines(), 0);
    }
}

struct BadFile {
    const char* what;
    std::function<void(const fs::path&)> make;
};

void sqlite(const fs::path& p, const char* sql) {
    Observer db(p);
    ASSERT_TRUE(db.exec(sql)) << sql;
}

const std::vector<BadFile>& badFiles() {
    static const std::vector<BadFile> cases = {
        {"garbage bytes", [](const fs::path& p) { test::writeAll(p, std::string(5000, '\x5a')); }},
        {"text file", [](const fs::path& p) { test::writeAll(p, "COINS=100\n"); }},
        {"someone else's database",
         [](const fs::path& p) {
             test::writeAll(p, "");
             sqlite(p, "CREATE TABLE scores(name TEXT, score INTEGER); INSERT INTO scores VALUES('x', 1);");
         }},
        {"our mark but no table",
         [](const fs::path& p) {
             test::writeAll(p, "");
             sqlite(p, "PRAGMA application_id=1266045030; PRAGMA user_version=1; CREATE TABLE other(x);");
         }},
        {"a damaged page",
         [](const fs::path& p) {
             {
                 PrefsStore s(p);
                 for (int i = 0; i < 400; ++i) s.setString("KEY_" + std::to_string(i), std::string(100, 'v'));
             }
             std::string bytes = test::readAll(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = char(i * 7);
             test::writeAll(p, bytes);
         }},
        {"a truncated file",
         [](const fs::path& p) {
             {
                 PrefsStore s(p);
                 for (int i = 0; i < 400; ++i) s.setString("KEY_" + std::to_string(i), std::string(100, 'v'));
             }
             fs::resize_file(p, 4096 + 100);
         }},
        {"a folder in its place", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
    };
    return cases;
}

TEST_F(PrefsRecovery, AnUnusableFileIsMovedAsideOnceAndReplacedByAnEmptyStore) {
    for (const auto& bad : badFiles()) {
        SCOPED_TRACE(bad.what);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        Log::clear();
        bad.make(file());
        fs::remove(file().string() + "-wal");
        fs::remove(file().string() + "-shm");
        const bool wasFile = fs::is_regular_file(file());
        const std::string original = wasFile ? readAll(file()) : "";
        Log::clear();

        {
            PrefsStore s(file());
            ASSERT_TRUE(s.onDisk());
            EXPECT_EQ(s.size(), 0u);
            s.setInt("COINS", 7);
            ASSERT_EQ(prefsLogLines(), 1);
            EXPECT_NE(Log::lines().back().find("moved aside"), std::string::npos) << Log::lines().back();
        }

        auto aside = filesStartingWith("prefs.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        if (wasFile) EXPECT_TRUE(readAll(aside[0]) == original) << "the copy kept aside differs from the file";
        else EXPECT_TRUE(fs::exists(aside[0] / "inside"));

        PrefsStore again(file());
        EXPECT_EQ(again.getInt("COINS"), 7);
        EXPECT_EQ(prefsLogLines(), 1);  // the new file is fine: nothing more to say
    }
}

TEST_F(PrefsRecovery, SecondDamageInTheSameSecondKeepsBothCopies) {
    writeAll(file(), "first");
    { PrefsStore s(file()); }
    writeAll(file(), "second");
    { PrefsStore s(file()); }
    auto aside = filesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::set<std::string> contents = {readAll(aside[0]), readAll(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{"first", "second"}));
}

TEST_F(PrefsRecovery, WithoutAWritableFolderTheStoreWorksInMemoryAndSaysSoOnce) {
    writeAll(dir / "blocker", "a file where the folder should be");
    PrefsStore s(dir / "blocker" / "data" / "prefs.db");
    EXPECT_FALSE(s.onDisk());
    s.setInt("COINS", 3);
    s.setString("USERNAME", "rade");
    s.deleteKey("USERNAME");
    s.flush();
    EXPECT_EQ(s.getInt("COINS"), 3);
    EXPECT_FALSE(s.hasKey("USERNAME"));
    ASSERT_EQ(prefsLogLines(), 1);
    EXPECT_NE(Log::lines().back().find("in memory only"), std::string::npos) << Log::lines().back();
}

// Another copy of the game holding the file is no sign of damage: the file must stay where it is.
TEST_F(PrefsRecovery, AFileLockedByAnotherConnectionIsLeftAlone) {
    { PrefsStore s(file()); s.setInt("COINS", 50); }
    Observer holder(file());
    ASSERT_TRUE(holder.exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;"));

    PrefsStore s(file());
    EXPECT_FALSE(s.onDisk());
    s.setInt("COINS", 1);  // lands in memory only
    EXPECT_EQ(s.getInt("COINS"), 1);
    EXPECT_TRUE(filesStartingWith("prefs.db.corrupt-").empty());
    ASSERT_EQ(prefsLogLines(), 1);

    ASSERT_TRUE(holder.exec("COMMIT;"));
}

// A write the file refused is kept and saved with the next write that goes through.
TEST_F(PrefsRecovery, AWriteThatFailedIsRetriedByTheNextOne) {
    PrefsStore s(file());
    s.setInt("COINS", 1);
    {
        Observer writer(file());
        ASSERT_TRUE(writer.exec("BEGIN IMMEDIATE;"));
        s.setInt("COINS", 2);  // busy: fails after the store's short wait
        s.deleteAll();
        s.setString("USERNAME", "revi");
        EXPECT_EQ(s.getInt("COINS"), 0);
        EXPECT_EQ(prefsLogLines(), 1);
        ASSERT_TRUE(writer.exec("ROLLBACK;"));
    }
    s.setInt("Boost", 4);
    s.setInt("Boost", 4);
    EXPECT_EQ(prefsLogLines(), 1);

    PrefsStore check(file());
    EXPECT_FALSE(check.hasKey("COINS"));
    EXPECT_EQ(check.getString("USERNAME"), "revi");
    EXPECT_EQ(check.getInt("Boost"), 4);
}

}  // namespace
}  // namespace kv
