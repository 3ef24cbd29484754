// The server's costs apart from the network: an update through the handler against the same
// UPDATE run bare on SQLite (both in WAL with synchronous=FULL, so both pay the same sync), the
// rebuild of the ranking after a change, and the form parser. KORVANE_BENCH_DIR picks the folder
// of the database files (default: the system's temp folder), so the sync is the disk's that matters.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "server/Form.hpp"
#include "server/Leaderboard.hpp"
#include "server/SqliteStorage.hpp"

namespace {

namespace fs = std::filesystem;
using namespace korvane::server;

fs::path benchFile(const std::string& name) {
    const char* env = std::getenv("KORVANE_BENCH_DIR");
    const fs::path dir = (env && *env ? fs::path(env) : fs::temp_directory_path()) /
                         ("korvane-server-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

std::string updateBody(const std::string& name, int distance, int counter) {
    std::vector<std::pair<std::string, std::string>> f{
        {"addusername", name}, {"addemailplayer", "player@example.org"}, {"adddistance", std::to_string(distance)}};
    for (const auto& c : kCounterFields) f.emplace_back(std::string(c.formField), std::to_string(counter));
    f.emplace_back("wherefield", "username");
    f.emplace_back("wherecondition", name);
    return Form::encode(f);
}

struct Accounts {
    explicit Accounts(int count) : path(benchFile("handler.sqlite")) {
        std::string error;
        storage = SqliteStorage::open(path.string(), error);  // makes the table
        // Filled in one transaction beside the store: a sync per account would take minutes.
        sqlite3* db = nullptr;
        sqlite3_open(path.string().c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO accounts(username, best_distance, reached) VALUES(?, ?, ?)", -1, &st, nullptr);
        for (int i = 0; i < count; ++i) {
            const std::string name = "Player" + std::to_string(i);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, (i * 7919) % 100000);
            sqlite3_bind_int(st, 3, i + 1);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        service = std::make_unique<Leaderboard>(*storage, ServiceOptions{});
        service->rebuildList();
    }
    ~Accounts() {
        service.reset();
        storage.reset();
        fs::remove_all(path.parent_path());
    }
    fs::path path;
    std::unique_ptr<SqliteStorage> storage;
    std::unique_ptr<Leaderboard> service;
};

// The same statement the server's update runs, with nothing around it: the floor of an update.
void BM_BareSqliteUpdate(benchmark::State& state) {
    Accounts accounts(1000);
    sqlite3* db = nullptr;
    sqlite3_open(accounts.path.string().c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "UPDATE accounts SET email = ?2, best_distance = MAX(best_distance, ?3), count_play_button = ?4 "
                       "WHERE username = ?1",
                       -1, &st, nullptr);
    int n = 0;
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, "Player500", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, "player@example.org", -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 3, 10);
        sqlite3_bind_int(st, 4, ++n);
        if (sqlite3_step(st) != SQLITE_DONE) state.SkipWithError("update failed");
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareSqliteUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The whole update as the server runs it on its storage thread: form, rules, secret check, write.
void BM_HandlerUpdate(benchmark::State& state) {
    Accounts accounts(1000);
    int n = 0;
    for (auto _ : state) {
        const Reply r = accounts.service->handle("POST", kUpdatePath, updateBody("Player500", 10, ++n));
        if (r.status != 200) state.SkipWithError("update refused");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HandlerUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Updates that queued behind a commit, taken together as the storage thread takes them (16 is one
// per connection of the load script): one sync for the batch.
void BM_HandlerUpdateBatch(benchmark::State& state) {
    Accounts accounts(1000);
    int n = 0;
    std::vector<WriteRequest> batch(size_t(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < batch.size(); ++i)
            batch[i] = {"POST", std::string(kUpdatePath), updateBody("Player" + std::to_string(500 + i), 10, ++n)};
        for (const Reply& r : accounts.service->handleWrites(batch))
            if (r.status != 200) state.SkipWithError("update refused");
    }
    state.SetItemsProcessed(int64_t(state.iterations() * batch.size()));
}
BENCHMARK(BM_HandlerUpdateBatch)->Arg(16)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What a change of the ranking costs: reading the top 100 again and formatting the reply.
void BM_RebuildRanking(benchmark::State& state) {
    Accounts accounts(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(accounts.service->rebuildList());
}
BENCHMARK(BM_RebuildRanking)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ParseUpdateForm(benchmark::State& state) {
    const std::string body = updateBody("Player500", 1234, 56);
    for (auto _ : state) benchmark::DoNotOptimize(Form::parse(body));
    state.SetBytesProcessed(int64_t(state.iterations() * body.size()));
}
BENCHMARK(BM_ParseUpdateForm);

}  // namespace

BENCHMARK_MAIN();
