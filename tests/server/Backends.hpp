#pragma once
// The storages the handlers are tested on: SQLite always, PostgreSQL when the test run started a
// private cluster and named it in KORVANE_TEST_POSTGRES_URL.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "../support/ServerProcess.hpp"
#include "server/Storage.hpp"

namespace korvane::testing {

inline const char* postgresUrl() {
    const char* url = std::getenv("KORVANE_TEST_POSTGRES_URL");
    return url && *url ? url : nullptr;
}

// Each test gets a schema of its own, so tests running side by side never see each other's rows.
inline std::string freshPostgresSchema() {
    std::random_device rd;
    const std::string schema = "t" + std::to_string(rd()) + std::to_string(rd());
    PGconn* c = PQconnectdb(postgresUrl());
    PGresult* r = PQexec(c, ("CREATE SCHEMA " + schema).c_str());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    PQfinish(c);
    if (!ok) return {};
    const std::string url = postgresUrl();
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

struct Backend {
    std::string name;
    // The --db address for a fresh, empty store in `dir`; empty when the backend cannot run here.
    std::string address(const TempDir& dir) const {
        if (name == "sqlite") return "sqlite:" + (dir.path() / "leaderboard.sqlite").string();
        return postgresUrl() ? freshPostgresSchema() : std::string();
    }
};

inline void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }
inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) { return info.param.name; }

#define KORVANE_REQUIRE_BACKEND(address)                                                                   \
    if ((address).empty()) GTEST_SKIP() << "no PostgreSQL here: ./test starts a private cluster for these"

}  // namespace korvane::testing
