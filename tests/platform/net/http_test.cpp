/*
 * Runs HttpClient against a ServerProcess with its own temporary database and checks when replies
 * become visible and how failures are reported. client.wait() gives the network time without
 * delivering anything; engine.frame() is what hands a finished reply to its handle and resumes a
 * routine waiting on it. The tests therefore alternate the two calls until the handle is done.
 */
#include <gtest/gtest.h>

#include "../../support/ServerProcess.hpp"
#include "platform/core/Engine.hpp"
#include "platform/net/HttpClient.hpp"

using namespace kv;
using korvane::testing::ServerProcess;
using korvane::testing::TempDir;

namespace {

// Waits on the frame: the frame after a reply arrives delivers it, as the game loop does.
struct Caller : Component {
    HttpHandle request;
    // Zero means the routine has not resumed yet; the test's loop relies on that to know when to
    // stop.
    uint64_t resumedOnFrame = 0;
    std::string reply;
    // The url is taken by value so that it lives in the coroutine's frame and does not depend on
    // the caller's temporary string.
    Routine ask(std::string url) {
        request = HttpClient::current()->get(std::move(url));
        co_await completion(request);
        resumedOnFrame = Time::frameCount();
        reply = request->result().body;
    }
};

struct NetFixture : ::testing::Test {
    // Member order matters: the server's arguments use dir, and destruction runs in reverse, so
    // the server goes before its directory. The client is a reference into the engine and must
    // come after it.
    TempDir dir{"net"};
    ServerProcess server{{"--db", "sqlite:" + (dir.path() / "lb.sqlite").string(), "--log", "-"}};
    Engine engine;
    HttpClient& client = engine.addSystem(std::make_unique<HttpClient>());

    // Frames until the request is done (or 10 s of real time).
    int framesUntilDone(const HttpHandle& r) {
        int frames = 0;
        // Gives up after 1000 frames, so a returned handle may still be unfinished and callers
        // have to check its result.
        while (!r->done() && frames < 1000) {
            client.wait(10);
            engine.frame(1.0f / 60);
            ++frames;
        }
        return frames;
    }
};

// Form fields for one new entry. The name Anna and the distance 7 are what the leaderboard request
// reads back later.
const char* kInsert =
    "adduserid=0&addusername=Anna&adddistance=7&adduserlogin=0&addcountplaybutton=0&addrestartbutton=0&"
    "addcountchestbutton=0&addcountadschestbutton=0&addcountrankbutton=0&addcountcomebackbutton=0&"
    "addcountcomebackadsbutton=0&addstayhomepage=0&addfinished=0";

TEST_F(NetFixture, RepliesArriveOnlyAtTheStartOfAFrame) {
    auto r = client.post(server.url() + "/insert_leaderboard.php", kInsert);
    // However long the game waits between frames, nothing is delivered outside one.
    for (int i = 0; i < 20; ++i) client.wait(10);
    EXPECT_FALSE(r->done());
    EXPECT_GE(framesUntilDone(r), 1);
    EXPECT_FALSE(r->result().failed) << r->result().error;
    EXPECT_EQ(r->result().body, "0");

    auto list = client.get(server.url() + "/leaderboard.php");
    framesUntilDone(list);
    EXPECT_EQ(list->result().body, "username:Anna|bestdistance:7;");
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(NetFixture, ARoutineResumesOnTheFrameItsReplyIsDelivered) {
    auto& caller = engine.create("Caller").addComponent<Caller>();
    engine.awakePending();
    caller.startRoutine(caller.ask(server.url() + "/any_update.php"));
    uint64_t deliveredOn = 0;
    for (int i = 0; i < 1000 && !caller.resumedOnFrame; ++i) {
        client.wait(10);
        engine.frame(1.0f / 60);
        // Notes the first frame after which the handle is seen done; request is null until the
        // routine has run its first line. If the routine resumed a frame late, its number would be
        // one higher than this.
        if (caller.request && caller.request->done() && !deliveredOn) deliveredOn = Time::frameCount();
    }
    EXPECT_EQ(caller.reply, "no_update");
    EXPECT_EQ(caller.resumedOnFrame, deliveredOn);
}

TEST_F(NetFixture, ErrorsAndAStoppedServerAreFailures) {
    struct Case {
        std::string path;
        long status;
    };
    // One path the server does not know, and one that exists but is asked with GET where the first
    // test uses POST.
    for (const Case& c : {Case{"/nothing.php", 404}, Case{"/insert_leaderboard.php", 405}}) {
        auto r = client.get(server.url() + c.path);
        framesUntilDone(r);
        EXPECT_TRUE(r->result().failed) << c.path;
        EXPECT_EQ(r->result().status, c.status) << c.path;
    }
    // Copied before the stop so that the last request goes to the address where the server was.
    const std::string url = server.url();
    server.stop();
    auto r = client.get(url + "/leaderboard.php");
    framesUntilDone(r);
    EXPECT_TRUE(r->done());
    EXPECT_TRUE(r->result().failed);
    // No HTTP reply came at all, so there is no status code and the error text has to explain the
    // failure.
    EXPECT_EQ(r->result().status, 0);
    EXPECT_FALSE(r->result().error.empty());
    // Without a client the request is failed before it starts.
    EXPECT_TRUE(HttpClient::failed(url, "none")->done());
}

}  // namespace
