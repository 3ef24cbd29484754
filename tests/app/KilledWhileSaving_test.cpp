// The korvane binary killed with SIGKILL at random moments while it writes its saved state: at
// start (the --set values), during the run and at its game over. After every kill, what the game
// had written before is there, counts and the best distance have not gone down, the file is never
// taken for damaged, and the game starts on it. KORVANE_KILLS sets how many kills (default 20;
// scripts/durability.sh runs 200).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

const std::string korvane = std::string(KORVANE_BINARY_DIR) + "/app/korvane";

struct Saved {
    long long plays = 0, best = 0;
    std::string name;
    bool opened = false;
};

// Read the way a second program would, through SQLite, which also replays the log the kill left.
Saved readStore(const fs::path& file) {
    Saved s;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return s;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &st, nullptr) == SQLITE_OK) {
        s.opened = true;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (key == "COUNT_PLAY_BUTTON") s.plays = sqlite3_column_int64(st, 1);
            if (key == "BEST_DISTANCE") s.best = sqlite3_column_int64(st, 1);
            if (key == "PlayerName") s.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return s;
}

struct Child {
    pid_t pid = -1;
    int err = -1;  // read end of its stderr
};

Child spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&io, fds[1], 2);
    posix_spawn_file_actions_addclose(&io, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child c;
    if (posix_spawn(&c.pid, argv[0], &io, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&io);
    ::close(fds[1]);
    c.err = fds[0];
    return c;
}

std::string drain(int fd) {
    std::string all;
    char buf[4096];
    for (ssize_t got; (got = ::read(fd, buf, sizeof buf)) > 0;) all.append(buf, size_t(got));
    ::close(fd);
    return all;
}

// Reads the child's stderr until its first progress line (printed once the start-up writes are
// committed) or its end; what was read is kept for the later messages.
bool readToFirstProgress(const Child& c, std::string& said) {
    char buf[4096];
    for (ssize_t got; said.find("frame ") == std::string::npos && (got = ::read(c.err, buf, sizeof buf)) > 0;)
        said.append(buf, size_t(got));
    return said.find("frame ") != std::string::npos;
}

long long microsecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t).count();
}

class KilledWhileSaving : public ::testing::Test {
protected:
    korvane::testing::TempDir scratch{"killed"};
    fs::path dir = scratch.path();
};

TEST_F(KilledWhileSaving, EveryValueWrittenBeforeTheKillIsThereAndNothingGoesDown) {
    const char* wanted = std::getenv("KORVANE_KILLS");
    const int kills = wanted ? std::atoi(wanted) : 20;
    const fs::path store = dir / "prefs.sqlite";
    std::mt19937 rng(15);
    // The run's first moments hold the start-up writes, its end the game over's. Rounds take turns:
    // a blind kill lands anywhere from the first instruction to twice the time the start-up writes
    // took last; the other waits for their acknowledgement and then lands in the run's own writes.
    // How long the start-up takes depends on the build and on the machine's load (a sanitized
    // build on a busy machine is many times slower, and the load moves while the test runs), so
    // it is measured again on every waiting round instead of once at the start.
    long long ackUs = 20'000;

    Saved before;
    int killed = 0, acknowledged = 0;
    for (int round = 1; killed < kills && round <= 4 * kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Saved wrote{before.plays + 1, before.best + 1, "round-" + std::to_string(round), true};
        std::vector<std::string> args = {korvane, "--data-dir", dir.string(), "--headless", "--autoplay",
                                         "--progress", "--frames", "3000", "--seed", std::to_string(round),
                                         "--set", "COUNT_PLAY_BUTTON=" + std::to_string(wrote.plays),
                                         "--set", "BEST_DISTANCE=" + std::to_string(wrote.best),
                                         "--set", "PlayerName=" + wrote.name};
        // Introductions already seen, so the pilot runs on to a game over that writes.
        for (const char* k : {"SMALL_ENEMY_1", "SMALL_ENEMY_2", "SMALL_ENEMY_3", "SMALL_ENEMY_4", "SMALL_ENEMY_5",
                              "SMALL_ENEMY_6", "ENEMY_2", "ENEMY_3", "ENEMY_ROBO_1", "ENEMY_ROBO_2", "ENEMY_ROBO_3"})
            args.insert(args.end(), {"--set", std::string("SHOW_NOTIF_") + k + "=3"});

        const bool blind = round % 2 == 1;
        const auto started = std::chrono::steady_clock::now();
        Child c = spawn(args);
        ASSERT_GT(c.pid, 0);
        std::string said;
        if (blind) {
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long long>(0, 2 * ackUs)(rng)));
        } else if (readToFirstProgress(c, said)) {
            ackUs = std::max<long long>(microsecondsSince(started), 1'000);
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long long>(0, ackUs)(rng)));
        }
        ::kill(c.pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(c.pid, &status, 0), c.pid);
        said += drain(c.err);
        // Progress is printed once the --set values are committed.
        const bool sawProgress = said.find("frame ") != std::string::npos;
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killed;
            acknowledged += sawProgress;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
        }

        const Saved now = readStore(store);
        ASSERT_TRUE(now.opened || (before.plays == 0 && !sawProgress)) << said;
        EXPECT_GE(now.plays, before.plays);
        EXPECT_GE(now.best, before.best);
        if (sawProgress) {
            EXPECT_GE(now.plays, wrote.plays);
            EXPECT_GE(now.best, wrote.best);
            EXPECT_EQ(now.name, wrote.name);
        } else {
            EXPECT_TRUE(now.name == before.name || now.name == wrote.name) << now.name;
        }
        for (const auto& e : fs::directory_iterator(dir))
            ASSERT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << said;

        Child start = spawn({korvane, "--data-dir", dir.string(), "--headless", "--frames", "2"});
        ASSERT_GT(start.pid, 0);
        const std::string startSaid = drain(start.err);
        ASSERT_EQ(::waitpid(start.pid, &status, 0), start.pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << startSaid;
        EXPECT_EQ(startSaid.find("prefs: "), std::string::npos) << startSaid;
        if (now.opened) before = now;
    }
    EXPECT_EQ(killed, kills);
    // Kills that only ever land before or after the writes would prove nothing.
    EXPECT_GT(acknowledged, 0);
    EXPECT_LT(acknowledged, killed);
    std::printf("%d kills, %d after the start-up writes were acknowledged\n", killed, acknowledged);
}

}  // namespace
