// The update notice and the connection probe against the real server, stopped and started again.
#include <gtest/gtest.h>

#include "../../support/ServerProcess.hpp"
#include "game/online/AnyUpdate.hpp"
#include "game/online/connectionStatus.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/prefs/PrefsStore.hpp"

using namespace korvane;
using korvane::testing::ServerProcess;
using korvane::testing::TempDir;

namespace {

struct Notices : ::testing::Test {
    void SetUp() override {
        kv::PrefsStore::setCurrent(&store);
        kv::Log::clear();
    }
    void TearDown() override { kv::PrefsStore::setCurrent(nullptr); }
    std::vector<std::string> serverArgs(std::vector<std::string> extra = {}) {
        std::vector<std::string> a{"--db", "sqlite:" + (dir.path() / "lb.sqlite").string(), "--log", "-"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            client.wait(2);
            engine.frame(dt);
        }
    }
    int countLog(const std::string& line) { return int(std::count(kv::Log::lines().begin(), kv::Log::lines().end(), line)); }

    TempDir dir{"notices"};
    kv::PrefsStore store;
    kv::Engine engine;
    kv::HttpClient& client = engine.addSystem(std::make_unique<kv::HttpClient>());
};

TEST_F(Notices, TheUpdateButtonShowsOnceTheServerAnswersThatAnUpdateExists) {
    // A port that was just free: the server comes up there only later.
    int port;
    {
        ServerProcess probe(serverArgs());
        port = probe.port();
    }
    kv::GameObject& button = engine.create("updateButton");
    AnyUpdate& notice = engine.create("AnyUpdate").addComponent<AnyUpdate>();
    notice.updateButton = button;
    notice.domain = "http://127.0.0.1:" + std::to_string(port);
    engine.awakePending();
    frames(30);
    EXPECT_FALSE(button.activeSelf());
    EXPECT_GT(notice.requestsSent, 2);  // tried again at once after every failure

    ServerProcess server(serverArgs({"--listen", "127.0.0.1:" + std::to_string(port), "--update-available"}));
    for (int i = 0; i < 2000 && !button.activeSelf(); ++i) frames(1);
    EXPECT_TRUE(button.activeSelf());
    const int sent = notice.requestsSent;
    frames(30);
    EXPECT_EQ(notice.requestsSent, sent);  // one answer, then it stops
}

TEST_F(Notices, WithoutAnAnnouncedUpdateTheButtonStaysHidden) {
    ServerProcess server(serverArgs());
    kv::GameObject& button = engine.create("updateButton");
    AnyUpdate& notice = engine.create("AnyUpdate").addComponent<AnyUpdate>();
    notice.updateButton = button;
    notice.domain = server.url();
    engine.awakePending();
    for (int i = 0; i < 300 && notice.requestsSent == 0; ++i) frames(1);
    frames(30);
    EXPECT_EQ(notice.requestsSent, 1);
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(Notices, TheProbeLogsItsAnswerEveryMinuteOfGameTime) {
    auto server = std::make_unique<ServerProcess>(serverArgs());
    connectionStatus& probe = engine.create("Probe").addComponent<connectionStatus>();
    probe.address = server->url() + "/zembrax/_db/connection.php";
    engine.awakePending();
    for (int i = 0; i < 2000 && countLog("Connected") == 0; ++i) frames(1, 0.001f);
    EXPECT_EQ(countLog("Connected"), 1);
    server.reset();
    frames(590, 0.1f);
    EXPECT_EQ(countLog("Offline"), 0);  // not before the minute is up
    for (int i = 0; i < 2000 && countLog("Offline") == 0; ++i) frames(1, 0.01f);
    EXPECT_EQ(countLog("Offline"), 1);
    EXPECT_EQ(countLog("No Internet Connection."), 1);
    EXPECT_EQ(countLog("Connected"), 1);
}

}  // namespace
