// What the store does when things go wrong: a killed process, a damaged or foreign file, a folder
// it cannot write, a file held by someone else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "PrefsTestSupport.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::giveToPlayer;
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
        // SQLite reads the missing end as zeros: the check passes and the long value comes back as
        // a run of zero bytes unless the file's length is compared with its header.
        {"cut inside its last page",
         [](const fs::path& p) {
             {
                 PrefsStore s(p);
                 s.setInt("COINS", 50);
                 s.setString("USERNAME", std::string(4092, 'n'));
             }
             const auto size = fs::file_size(p);
             ASSERT_EQ(size % 4096, 0u);
             fs::resize_file(p, size - 4095);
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

// A store the player may read but not write (a read-only file or folder, or a folder where SQLite
// keeps its log or index, which turns it read-only behind our back) is played from memory with its
// saved values, and stays where it is, as it is.
TEST_F(PrefsRecovery, AStoreThatCannotBeWrittenIsReadAndLeftWhereItIs) {
    const struct {
        const char* what;
        void (*block)(const fs::path& file);
        const char* cause;
    } cases[] = {
        {"read-only file", [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); },
         "the file is read-only"},
        {"read-only folder", [](const fs::path& f) { fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec); },
         "its folder is read-only"},
        {"a folder at the log's path", [](const fs::path& f) { fs::create_directory(f.string() + "-wal"); }, "-wal\" is a folder"},
        {"a folder at the index's path", [](const fs::path& f) { fs::create_directory(f.string() + "-shm"); }, "-shm\" is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(dir, fs::perms::owner_all);
        for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
        {
            PrefsStore s(file());
            s.setInt("COINS", 50);
            s.setFloat("volumeMain", -3.5f);
            s.setString("USERNAME", "rade");
        }
        const std::string original = readAll(file());
        giveToPlayer(dir);
        c.block(file());

        const bool asExpected = test::asPlayer([&] {
            Log::clear();
            PrefsStore s(file());
            EXPECT_FALSE(s.onDisk());
            EXPECT_EQ(s.getInt("COINS"), 50);
            EXPECT_EQ(s.getFloat("volumeMain"), -3.5f);
            EXPECT_EQ(s.getString("USERNAME"), "rade");
            s.setInt("COINS", 7);  // played on in memory, without a word more
            s.deleteKey("USERNAME");
            s.flush();
            EXPECT_EQ(s.getInt("COINS"), 7);
            EXPECT_FALSE(s.hasKey("USERNAME"));
            ASSERT_EQ(prefsLogLines(), 1);
            const std::string& said = Log::lines().back();
            EXPECT_NE(said.find("cannot be written"), std::string::npos) << said;
            EXPECT_NE(said.find(c.cause), std::string::npos) << said;
        });
        EXPECT_TRUE(asExpected);
        EXPECT_TRUE(filesStartingWith("prefs.db.").empty());
        EXPECT_TRUE(readAll(file()) == original) << "the store's file changed";
    }
}

// Another program inside a write transaction: writes wait in memory, the frame loop does not wait
// for the lock, and everything lands, in order and whole, once the lock is free.
TEST_F(PrefsRecovery, WritesThatFindTheFileLockedLandWhenTheLockIsFree) {
    PrefsStore s(file());
    s.setTiming({.retryEvery = std::chrono::milliseconds(0)});
    s.setInt("COINS", 1);
    Observer holder(file());
    ASSERT_TRUE(holder.exec("BEGIN IMMEDIATE;"));

    s.setInt("COINS", 2);
    s.deleteAll();
    s.setString("USERNAME", "revi");
    s.setInt("Boost", 4);
    s.retryPending();
    EXPECT_EQ(s.getInt("COINS"), 0);
    EXPECT_EQ(s.getString("USERNAME"), "revi");
    EXPECT_EQ(Observer(file()).number("SELECT value FROM prefs WHERE key = 'COINS';"), 1);
    EXPECT_EQ(prefsLogLines(), 1);

    ASSERT_TRUE(holder.exec("ROLLBACK;"));
    s.retryPending();
    Observer after(file());
    EXPECT_EQ(after.number("SELECT count(*) FROM prefs WHERE key = 'COINS';"), 0);
    EXPECT_EQ(after.text("SELECT value FROM prefs WHERE key = 'USERNAME';"), "revi");
    EXPECT_EQ(after.number("SELECT value FROM prefs WHERE key = 'Boost';"), 4);
    EXPECT_EQ(prefsLogLines(), 1);
}

// At quit the store waits for the lock, but not for ever, and says what it could not save.
TEST_F(PrefsRecovery, ClosingWaitsABoundedTimeForALockHeldElsewhere) {
    {
        PrefsStore s(file());
        Observer holder(file());
        ASSERT_TRUE(holder.exec("BEGIN IMMEDIATE;"));
        s.setInt("COINS", 9);
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            holder.exec("COMMIT;");
        });
        s.close();
        release.join();
    }
    EXPECT_EQ(Observer(file()).number("SELECT value FROM prefs WHERE key = 'COINS';"), 9);

    PrefsStore s(file());
    s.setTiming({.waitAtClose = std::chrono::milliseconds(20)});
    Observer holder(file());
    ASSERT_TRUE(holder.exec("BEGIN IMMEDIATE;"));
    s.setInt("COINS", 10);
    Log::clear();
    s.close();
    ASSERT_EQ(prefsLogLines(), 1);
    EXPECT_NE(Log::lines().back().find("could not be saved"), std::string::npos) << Log::lines().back();
    ASSERT_TRUE(holder.exec("ROLLBACK;"));
}

// Rows none of our writes could make read as absent; the player hears of them once, not at every
// launch, and the rest of the file is theirs as before.
TEST_F(PrefsRecovery, AnUnreadableValueIsReportedOnceAndTheOtherKeysKept) {
    { PrefsStore s(file()); s.setInt("COINS", 50); }
    ASSERT_TRUE(Observer(file()).exec(
        "INSERT INTO prefs VALUES('BEST_DISTANCE', 99999999999), ('USERNAME', x'0102030405');"));

    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        Log::clear();
        PrefsStore s(file());
        ASSERT_TRUE(s.onDisk());
        EXPECT_EQ(s.getInt("COINS"), 50);
        EXPECT_FALSE(s.hasKey("BEST_DISTANCE"));
        EXPECT_FALSE(s.hasKey("USERNAME"));
        if (launch == 1) {
            ASSERT_EQ(prefsLogLines(), 1);
            EXPECT_NE(Log::lines().back().find("\"BEST_DISTANCE\""), std::string::npos) << Log::lines().back();
        } else {
            EXPECT_EQ(prefsLogLines(), 0);
        }
    }
    EXPECT_EQ(Observer(file()).number("SELECT count(*) FROM unreadable;"), 2);
}

}  // namespace
}  // namespace kv
