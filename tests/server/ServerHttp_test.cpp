/*
 * Starts the real server program and talks to it over sockets, so replies, time-outs, limits, log
 * lines and exit codes are checked as a client or operator would meet them. The fixture gives each
 * test a temporary directory with one SQLite file, and a second server started in the same test
 * finds the data of the first. RawConnection sends exact bytes, including broken or half-sent
 * requests, and roundTrip() handles single exchanges. The last test runs two servers on one
 * PostgreSQL schema.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "../support/RawHttp.hpp"
#include "../support/ServerProcess.hpp"
#include "Forms.hpp"

using namespace korvane::testing;

namespace {

class ServerHttpTest : public ::testing::Test {
protected:
    std::string db() const { return "sqlite:" + (dir_.path() / "lb.sqlite").string(); }
    // The extra options follow the defaults, and db() names the same file on each call, which is
    // what makes a restart within a test possible.
    std::unique_ptr<ServerProcess> start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--db", db(), "--log", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<ServerProcess>(args);
    }
    TempDir dir_{"server-http"};
};

TEST_F(ServerHttpTest, ServesEveryEndpointOnOneKeptAliveConnection) {
    auto server = start();
    RawConnection c(server->port());
    ASSERT_TRUE(c.ok());
    // Sends and reads on the one connection c, so a reply that closed it or left bytes unread
    // would upset the requests after it.
    auto ask = [&](const std::string& request) {
        EXPECT_TRUE(c.send(request));
        return c.read();
    };
    EXPECT_EQ(ask(getRequest("/leaderboard.php")).body, "");
    EXPECT_EQ(ask(postRequest("/insert_leaderboard.php", encode(insertFields("Anna", 0, kSecret)))).body, "0");
    EXPECT_EQ(ask(postRequest("/insert_leaderboard.php", encode(insertFields("Anna")))).body, "name_already_exists");
    EXPECT_EQ(ask(postRequest("/update_leaderboard.php", encode(updateFields("Anna", 120, kSecret)))).status, 200);
    EXPECT_EQ(ask(getRequest("/leaderboard.php")).body, "username:Anna|bestdistance:120;");
    EXPECT_EQ(ask(getRequest("/any_update.php")).body, "no_update");
    EXPECT_EQ(ask(getRequest("/zembrax/_db/connection.php")).status, 200);
    EXPECT_EQ(ask(getRequest("/nothing.php")).status, 404);
    // The ranking survives a restart on the same file.
    server = start({"--update-available"});
    // Connection c belongs to the first server, so these requests open their own to the new port.
    // The new process took no writes and must have read the ranking from the file.
    EXPECT_EQ(roundTrip(server->port(), getRequest("/leaderboard.php")).body, "username:Anna|bestdistance:120;");
    EXPECT_EQ(roundTrip(server->port(), getRequest("/any_update.php")).body, "any_update");
}

// Writers at once: their updates queue behind each other's commits and go in together.
TEST_F(ServerHttpTest, ConcurrentWritersAreEachAnsweredAndNoBestDistanceGoesDown) {
    // Eight writers send 240 updates from one address; with a rate limit in force some could get
    // 429, while the checks below accept only 200 and 403.
    auto server = start({"--rate-limit", "0"});
    constexpr int kWriters = 8, kUpdates = 30;
    for (int w = 0; w < kWriters; ++w)
        ASSERT_EQ(roundTrip(server->port(), postRequest("/insert_leaderboard.php",
                                                        encode(insertFields("Writer" + std::to_string(w), 0, kSecret))))
                      .body,
                  "0");
    // Sized before the threads start, so each thread appends to its own inner vector and no lock
    // is needed.
    std::vector<std::vector<RawReply>> replies(kWriters);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            RawConnection c(server->port());
            for (int i = 0; i < kUpdates; ++i) {
                // Distances up and down; the last one sent is not the best.
                const long d = ((i * 7 + w) % kUpdates) * 10;
                // Updates 9, 19 and 29 carry a wrong secret and a huge distance; if one were
                // accepted, 99999 would show up in the list.
                const bool wrong = i % 10 == 9;
                const Fields f = updateFields("Writer" + std::to_string(w), wrong ? 99999 : d,
                                              wrong ? std::string(32, 'A') : kSecret);
                c.send(postRequest("/update_leaderboard.php", encode(f)));
                // Waits for the reply before the next send, so the reply at index i belongs to
                // update i.
                replies[size_t(w)].push_back(c.read());
            }
        });
    // The replies may be read only after all writers have finished.
    for (auto& t : writers) t.join();
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kUpdates; ++i) {
            const RawReply& r = replies[size_t(w)][size_t(i)];
            EXPECT_EQ(r.status, i % 10 == 9 ? 403 : 200) << "writer " << w << " update " << i;
        }
    const std::string list = roundTrip(server->port(), getRequest("/leaderboard.php")).body;
    for (int w = 0; w < kWriters; ++w) {
        // The best each writer sent with its secret.
        long best = 0;
        // Repeats the formula of the writers without the updates sent under a wrong secret. Writer
        // 0 reaches 290 at i = 17, since 119 % 30 is 29. Writer 6 would reach it only at i = 29, a
        // wrong-secret turn, so its best is 280, from i = 16.
        for (int i = 0; i < kUpdates; ++i)
            if (i % 10 != 9) best = std::max(best, long(((i * 7 + w) % kUpdates) * 10));
        EXPECT_NE(list.find("username:Writer" + std::to_string(w) + "|bestdistance:" + std::to_string(best) + ";"),
                  std::string::npos)
            << w << ": " << list;
    }
}

TEST_F(ServerHttpTest, OversizeAndMalformedRequestsAreRefusedAndTheServerGoesOn) {
    auto server = start();
    ASSERT_EQ(roundTrip(server->port(), postRequest("/insert_leaderboard.php", encode(insertFields("Anna", 7)))).body, "0");
    std::string manyHeaders = "GET /leaderboard.php HTTP/1.1\r\nHost: t\r\n";
    for (int i = 0; i < 10000; ++i) manyHeaders += "X-H" + std::to_string(i) + ": v\r\n";
    manyHeaders += "\r\n";
    const std::string bigBody = encode(with(updateFields("Anna", 900), "addemailplayer", std::string(64 * 1024, 'e')));
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    // The announced body sends a single byte, so its 413 has to come from the Content-Length
    // header without waiting for the rest. In the last row the line break ends the request line
    // early, leaving it without an HTTP version.
    const Case cases[] = {
        {"10,000 headers", manyHeaders, 431},
        {"oversize body", postRequest("/update_leaderboard.php", bigBody), 413},
        {"announced huge body", "POST /update_leaderboard.php HTTP/1.1\r\nHost: t\r\nContent-Length: 99999999\r\n\r\nx", 413},
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"bad content length", "POST /update_leaderboard.php HTTP/1.1\r\nHost: t\r\nContent-Length: -1\r\n\r\n", 400},
        {"CRLF in the target", "GET /leaderboard.php\r\nX: y HTTP/1.1\r\nHost: t\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundTrip(server->port(), c.request).status, c.status) << c.what;
        // A new connection after each case shows that the server still answers and that the
        // oversize update to 900 did not touch Anna's 7.
        EXPECT_EQ(roundTrip(server->port(), getRequest("/leaderboard.php")).body, "username:Anna|bestdistance:7;") << c.what;
    }
}

TEST_F(ServerHttpTest, SlowClientsAreCutOffWithoutHoldingUpOthers) {
    auto server = start({"--read-timeout", "5", "--max-connections-per-address", "8"});
    // A slow-headers client and a slow-body client per connection, from an address of their own.
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 16; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server->port(), "127.0.0.2"));
        // Odd clients stop in the middle of a header; even ones promise 500 body bytes and send
        // three.
        slow.back()->send(i % 2 ? "GET /leaderboard.php HTTP/1.1\r\nHost:"
                                : "POST /update_leaderboard.php HTTP/1.1\r\nHost: t\r\nContent-Length: 500\r\n\r\nadd");
    }
    // Past the per-address limit the server closes new connections at once; the others stay
    // open well inside the read time-out.
    int refused = 0;
    // Adds 1 for each connection found closed. Sixteen were opened and eight are allowed, so eight
    // must be refused.
    for (auto& s : slow) refused += s->closedWithin(150);
    EXPECT_EQ(refused, 8);
    // Has to run while the eight remaining slow clients are still connected, to show that they do
    // not block others.
    EXPECT_EQ(roundTrip(server->port(), getRequest("/leaderboard.php")).status, 200);
    int cutOff = 0;
    // This pass counts the connections refused earlier as well, which is why the total is 16 and
    // not 8.
    for (auto& s : slow) cutOff += s->closedWithin(10000);
    EXPECT_EQ(cutOff, 16);
}

TEST_F(ServerHttpTest, OneAddressIsHeldToItsRequestRate) {
    auto server = start({"--rate-limit", "5"});
    std::vector<int> statuses;
    for (int i = 0; i < 40; ++i) statuses.push_back(roundTrip(server->port(), getRequest("/leaderboard.php")).status);
    EXPECT_EQ(statuses.front(), 200);
    // The two counts must add up to 40, so no request got another status or went unanswered.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 429) + std::count(statuses.begin(), statuses.end(), 200), 40);
    // Only a lower bound, because how many requests pass depends on how long the 40 of them take.
    EXPECT_GE(std::count(statuses.begin(), statuses.end(), 429), 10);
    // Another address has a bucket of its own.
    RawConnection other(server->port(), "127.0.0.3");
    other.send(getRequest("/leaderboard.php"));
    EXPECT_EQ(other.read().status, 200);
}

TEST_F(ServerHttpTest, LogsOneLinePerRequestAndNoFormContents) {
    const auto logPath = dir_.path() / "requests.log";
    {
        // Lives in a block of its own and is stopped before the log is read, so the file is
        // complete by then.
        ServerProcess server({"--db", db(), "--log", logPath.string()});
        roundTrip(server.port(), postRequest("/insert_leaderboard.php", encode(insertFields("Secretive1", 0, kSecret))));
        roundTrip(server.port(), postRequest("/update_leaderboard.php",
                                            encode(updateFields("Secretive1", 42, kSecret, "hidden@mail.example"))));
        // The name is in the query string here, and the log line must hold the path without it.
        roundTrip(server.port(), getRequest("/leaderboard.php?who=Secretive1"));
        // If the line break in this name reached the log, it would add a line and break the count
        // of four below.
        roundTrip(server.port(), postRequest("/update_leaderboard.php", encode(with(updateFields("x\r\nFAKE LINE", 1), "wherefield", "email"))));
        EXPECT_EQ(server.stop(), 0);
    }
    std::ifstream in(logPath);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("POST /insert_leaderboard.php 200"), std::string::npos) << lines[0];
    EXPECT_NE(lines[2].find("GET /leaderboard.php 200"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("POST /update_leaderboard.php 400"), std::string::npos) << lines[3];
    for (const auto& l : lines)
        for (const char* secret : {"Secretive1", "hidden", "mail.example", kSecret.c_str(), "FAKE"})
            EXPECT_EQ(l.find(secret), std::string::npos) << l;
}

TEST(ServerCommandLineTest, BadOptionsExitWithTwoAndHelpTellsEveryOption) {
    const std::string bin = serverBinary().string();
    // std::system() returns a wait status, from which WEXITSTATUS takes the exit code.
    // "--rate-limit" is in the list because its value is absent.
    for (const char* args : {"--threads 0", "--listen nowhere", "--frobnicate", "--rate-limit", "--read-timeout -1"})
        EXPECT_EQ(WEXITSTATUS(std::system((bin + " " + args + " 2>/dev/null").c_str())), 2) << args;
    // These options are well formed but the store cannot be opened, which is exit code 1 as
    // opposed to 2 for a bad command line.
    EXPECT_EQ(WEXITSTATUS(std::system((bin + " --db nosuch:thing --listen 127.0.0.1:0 2>/dev/null").c_str())), 1);
    EXPECT_EQ(WEXITSTATUS(std::system((bin + " --help >/dev/null").c_str())), 0);
}

}  // namespace

#include "Backends.hpp"

namespace {

// Several servers behind a balancer: each keeps its own copy of the ranking, and a change made
// through one reaches the others' copies.
TEST(SharedPostgres, AChangeThroughOneServerReachesTheOthersRanking) {
    // The address has to be tested first, because freshPostgresSchema() builds a std::string from
    // it and that must not be given a null pointer.
    const std::string db = postgresUrl() ? freshPostgresSchema() : std::string();
    KORVANE_REQUIRE_BACKEND(db);
    // Both servers get the same address, schema included, and so work on the same rows.
    ServerProcess a({"--db", db, "--log", "-"}), b({"--db", db, "--log", "-"});
    ASSERT_EQ(roundTrip(a.port(), postRequest("/insert_leaderboard.php", encode(insertFields("Anna", 0, kSecret)))).body, "0");
    // The account was made through a, so b must find it and check its secret in the database, not
    // in anything it remembers itself.
    ASSERT_EQ(roundTrip(b.port(), postRequest("/update_leaderboard.php", encode(updateFields("Anna", 77, kSecret)))).status, 200);
    EXPECT_EQ(roundTrip(b.port(), postRequest("/insert_leaderboard.php", encode(insertFields("Anna")))).body, "name_already_exists");
    auto listOn = [](int port) { return roundTrip(port, getRequest("/leaderboard.php")).body; };
    const std::string expected = "username:Anna|bestdistance:77;";
    // The news travels as a notification; wait for it rather than for a fixed time.
    for (int i = 0; i < 500 && listOn(a.port()) != expected; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The loop above asks up to 500 times, 10 ms apart, so about five seconds at least before
    // giving up, and stops as soon as the list is right. If it never is, this check reports the
    // list that a still shows.
    EXPECT_EQ(listOn(a.port()), expected);
    EXPECT_EQ(listOn(b.port()), expected);
}

}  // namespace
