#pragma once
#include <gtest/gtest.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"

namespace kv::test {

inline std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        dir = std::filesystem::temp_directory_path() /
              ("korvane-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Log::clear();
    }
    void TearDown() override {
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path file(const std::string& name = "prefs.db") const { return dir / name; }

    static int prefsLogLines() {
        int n = 0;
        for (const auto& l : Log::lines()) n += l.rfind("prefs:", 0) == 0;
        return n;
    }
    // Files in the folder whose name starts with `prefix`.
    std::vector<std::filesystem::path> filesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
        return out;
    }

    std::filesystem::path dir;
};

// File permissions do not stop root, and the tests run as root in CI. These run `body` in a child
// process as an ordinary user ("nobody" when started as root), so that a read-only file or folder
// refuses writes as it would for a player. The child's failed expectations are printed as usual;
// the result says whether it had any.
constexpr uid_t kPlayerId = 65534;

inline bool asPlayer(const std::function<void()>& body) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kPlayerId) != 0 || ::setuid(kPlayerId) != 0))
            ::_exit(3);
        body();
        std::fflush(stdout);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Hands a folder and what is in it to the user asPlayer() runs as.
inline void giveToPlayer(const std::filesystem::path& dir) {
    if (::geteuid() != 0) return;
    [[maybe_unused]] int ignored = ::chown(dir.c_str(), kPlayerId, kPlayerId);
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        ignored = ::lchown(e.path().c_str(), kPlayerId, kPlayerId);
}

// A second connection to the same file, as another process would have: it sees only what was
// committed.
class Observer {
public:
    explicit Observer(const std::filesystem::path& p) { sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr); }
    ~Observer() { sqlite3_close_v2(db_); }
    // Changes whenever another connection commits to the file.
    long long dataVersion() const { return number("PRAGMA data_version;"); }
    long long number(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        long long v = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            v = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
        return v;
    }
    std::string text(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        std::string v;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            if (auto* t = sqlite3_column_text(s, 0)) v = reinterpret_cast<const char*>(t);
        sqlite3_finalize(s);
        return v;
    }
    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace kv::test
