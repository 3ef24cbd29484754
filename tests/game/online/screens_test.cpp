// The ranking window, the account panel and the run's connection watch in the real scenes,
// against the real server on loopback, which the tests stop and start again.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include <fmt/format.h>

#include "../../support/RawHttp.hpp"
#include "../../support/ServerProcess.hpp"
#include "app/Game.hpp"
#include "game/common/SceneLookup.hpp"
#include "game/online/Create_Account.hpp"
#include "game/online/LeaderboardManager.hpp"
#include "game/online/OnlineTraffic.hpp"
#include "game/online/ServerProtocol.hpp"
#include "game/online/connectionManager.hpp"
#include "game/online/connectionStatus.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollList.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Button.hpp"

using namespace korvane;
using korvane::testing::ServerProcess;
using korvane::testing::TempDir;

namespace {

// A returning player's run: every enemy already introduced, so no introduction slows the run
// while a test watches the connection's freeze.
std::vector<std::pair<std::string, std::string>> everyEnemyIntroduced() {
    std::vector<std::pair<std::string, std::string>> sets;
    for (const char* k : {"SMALL_ENEMY_1", "SMALL_ENEMY_2", "SMALL_ENEMY_3", "SMALL_ENEMY_4", "SMALL_ENEMY_5",
                          "SMALL_ENEMY_6", "ENEMY_2", "ENEMY_3", "ENEMY_ROBO_1", "ENEMY_ROBO_2", "ENEMY_ROBO_3"})
        sets.emplace_back(std::string("SHOW_NOTIF_") + k, "2");
    return sets;
}

struct OnlineScene : ::testing::Test {
    void TearDown() override {
        game.reset();
        online::OnlineSettings::current() = {};
        online::OnlineTraffic::current() = {};  // counts are the process's; the next test starts from none
    }
    std::vector<std::string> serverArgs(int port = 0) {
        std::vector<std::string> a{"--db", "sqlite:" + (dir.path() / "lb.sqlite").string(), "--log", "-"};
        if (port) a.insert(a.end(), {"--listen", "127.0.0.1:" + std::to_string(port)});
        return a;
    }
    void startServer(int port = 0) {
        server = std::make_unique<ServerProcess>(serverArgs(port));
        url = server->url();
    }
    void registerName(const std::string& name, int distance) {
        online::InsertForm f;
        f.addusername = name;
        f.adddistance = distance;
        ASSERT_EQ(korvane::testing::roundTrip(server->port(), korvane::testing::postRequest("/insert_leaderboard.php", f.encode())).body,
                  "0");
    }
    // The scene as the command line builds it, told where the server is (or not, given "").
    void open(const std::string& scene, const std::string& serverUrl,
              std::vector<std::pair<std::string, std::string>> sets = {}) {
        Options o;
        o.headless = true;
        o.seed = 7;
        o.dataDir = (dir.path() / "data").string();
        o.scene = scene;
        o.server = serverUrl;
        o.sets = std::move(sets);
        game = std::make_unique<Game>(o);
        std::string error;
        ASSERT_TRUE(game->setUp(error)) << error;
    }
    kv::Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (auto* c = kv::HttpClient::current()) c->wait(2);
            engine().frame(1.0f / 60);
        }
    }
    // Frames until `done` holds, at most a minute of frames; false if it never did.
    bool until(const std::function<bool()>& done) {
        for (int i = 0; i < 3600; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    template <class C>
    C& the() {
        C* c = engine().findComponentIncludingInactive<C>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static std::string text(kv::GameObject* o, size_t child) {
        kv::GameObject* c = o ? o->child(child) : nullptr;
        kv::Text* t = c ? c->getComponent<kv::Text>() : nullptr;
        return t ? t->text : "?";
    }

    TempDir dir{"online-scene"};
    std::unique_ptr<ServerProcess> server;
    std::string url;
    std::unique_ptr<Game> game;
};

TEST_F(OnlineScene, TheWindowDrawsTheRankingWithMedalsAndThePlayersOwnRow) {
    startServer();
    // "Runner05 " differs from the player's name only by its space: it is somebody else.
    for (int i = 1; i <= 12; ++i) registerName(i == 6 ? "Runner05 " : "Runner" + std::string(i < 10 ? "0" : "") + std::to_string(i), 1300 - i * 100);
    open("GameMenu", url, {{"USERNAME", "Runner05"}, {"BEST_DISTANCE", "40"}});
    auto& board = the<LeaderboardManager>();
    frames(2);
    board.showLeaderboard();
    ASSERT_TRUE(until([&] { return board.listUser.size() == 12; }));
    frames(200);  // later polls with the same list add nothing
    ASSERT_EQ(board.listUser.size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        kv::GameObject* row = board.listUser[i].get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row, size_t(LeaderboardRowSlot::Rank)), std::to_string(i + 1));
        EXPECT_EQ(text(row, size_t(LeaderboardRowSlot::Distance)), std::to_string(1200 - i * 100) + "m");
        const bool own = text(row, size_t(LeaderboardRowSlot::Name)) == "Runner05";
        const glm::vec4 background = row->child(size_t(LeaderboardRowSlot::Background))->getComponent<kv::Image>()->color;
        EXPECT_EQ(background == LeaderboardManager::kOwnRow, own) << "row " << i + 1;
        kv::GameObject* medals = row->child(size_t(LeaderboardRowSlot::Medals));
        for (size_t m = 0; m < 3; ++m) EXPECT_EQ(medals->child(m)->activeSelf(), i == m) << "row " << i + 1;
    }
    EXPECT_EQ(text(board.internetStatusUi.get(), size_t(BadgeSlot::Label)), "Online");
    EXPECT_FALSE(board.loadingImage->activeSelf());
    EXPECT_EQ(get(keys::COUNT_RANK_BUTTON), 1);  // counted after its upload
}

// Thirty runners and the player at 25th: the window opens on the player's row and scrolls over
// every row by wheel, keys and drag, showing ten whole rows at a time.
TEST_F(OnlineScene, TheRankingScrollsOverEveryRowAndOpensOnThePlayersOwn) {
    startServer();
    for (int i = 1; i <= 30; ++i) registerName(fmt::format("Runner{:02}", i), 4000 - i * 100);
    open("GameMenu", url, {{"USERNAME", "Runner25"}});
    auto& board = the<LeaderboardManager>();
    frames(2);
    board.showLeaderboard();
    ASSERT_TRUE(until([&] { return board.listUser.size() == 30; }));
    frames(1);
    kv::ScrollList& list = *board.rowsScroll;
    auto shownRanks = [&] {
        std::vector<int> ranks;
        for (const auto& row : board.listUser)
            if (row->activeInHierarchy()) ranks.push_back(std::stoi(text(row.get(), size_t(LeaderboardRowSlot::Rank))));
        return ranks;
    };
    auto ranks = [](int from) {
        std::vector<int> r(10);
        std::iota(r.begin(), r.end(), from);
        return r;
    };
    EXPECT_EQ(shownRanks(), ranks(20));  // rank 25 in the middle of the window
    const std::string dump = game->dumpJson();
    for (const char* part : {"\"ownRank\":25", "\"scroll\":{\"first\":19,\"visibleRows\":10}",
                             "{\"rank\":\"25\",\"name\":\"Runner25\",\"distance\":\"1500m\",\"own\":true,\"shown\":true}",
                             "{\"rank\":\"1\",\"name\":\"Runner01\",\"distance\":\"3900m\",\"own\":false,\"shown\":false}"})
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    // Each shown row sits in its own slot of the window, top down, inside the list.
    const kv::ScreenRect box = list.gameObject().getComponent<kv::UiRect>()->screenRect();
    float above = box.max.y + 1;
    for (const auto& row : board.listUser) {
        if (!row->activeInHierarchy()) continue;
        const kv::ScreenRect r = row->getComponent<kv::UiRect>()->screenRect();
        EXPECT_GE(r.min.y, box.min.y - 1);
        EXPECT_LE(r.max.y, box.max.y + 1);
        EXPECT_LT(r.max.y, above);
        above = r.min.y;
    }

    auto* input = engine().system<kv::InputSystem>()->backendAs<kv::ScriptedInput>();
    ASSERT_NE(input, nullptr);
    const glm::vec2 middle = box.center();
    const float rowPixels = box.height() / 10;
    struct Step {
        const char* what;
        std::function<void()> act;
        int firstRank;
    };
    const Step steps[] = {
        {"wheel up a notch", [&] { input->setPointer(middle); input->scroll(1); }, 17},
        {"Home", [&] { input->tap(kv::Key::Home); }, 1},
        {"Up at the top", [&] { input->tap(kv::Key::Up); }, 1},
        {"Down", [&] { input->tap(kv::Key::Down); }, 2},
        {"Down held: the key repeats", [&] { input->press(kv::Key::Down); frames(1); input->press(kv::Key::Down); input->release(kv::Key::Down); }, 4},
        {"Page Down", [&] { input->tap(kv::Key::PageDown); }, 13},
        {"End", [&] { input->tap(kv::Key::End); }, 21},
        {"wheel down past the end", [&] { input->scroll(-5); }, 21},
        {"wheel outside the list", [&] { input->setPointer({box.max.x + 40, middle.y}); input->scroll(3); }, 21},
        {"press in the list", [&] { input->pointerDown(middle); }, 21},
        {"drag down three rows", [&] { input->setPointer(middle - glm::vec2(0, 3 * rowPixels)); }, 18},
        {"release", [&] { input->pointerUp(middle - glm::vec2(0, 3 * rowPixels)); }, 18},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        frames(1);
        EXPECT_EQ(shownRanks(), ranks(step.firstRank));
    }
    // The thumb runs the length of its track, a third of it for a third of the rows.
    const kv::GameObject* thumb = list.thumb.get();
    ASSERT_NE(thumb, nullptr);
    const kv::ScreenRect track = thumb->parent()->getComponent<kv::UiRect>()->screenRect();
    auto thumbRect = [&] { return thumb->getComponent<kv::UiRect>()->screenRect(); };
    EXPECT_NEAR(thumbRect().height(), track.height() / 3, 1);
    input->tap(kv::Key::Home);
    frames(1);
    EXPECT_NEAR(thumbRect().max.y, track.max.y, 1);
    input->tap(kv::Key::End);
    frames(1);
    EXPECT_NEAR(thumbRect().min.y, track.min.y, 1);

    // Covered by the reconnecting panel, the list does not move.
    server.reset();
    ASSERT_TRUE(until([&] { return board.paused; }));
    input->tap(kv::Key::Home);
    frames(1);
    EXPECT_EQ(shownRanks(), ranks(21));
}

TEST_F(OnlineScene, TheMenuUploadsTheBestDistanceWhenItStartsWithAnAccount) {
    startServer();
    registerName("Mira", 0);
    open("GameMenu", url, {{"USERNAME", "Mira"}, {"BEST_DISTANCE", "777"}});
    EXPECT_TRUE(until([&] {
        return korvane::testing::roundTrip(server->port(), korvane::testing::getRequest("/leaderboard.php")).body ==
               "username:Mira|bestdistance:777;";
    }));
}

TEST_F(OnlineScene, TheQuitDeliversTheLastUploadButNeverWaitsLongOnAServerThatHangs) {
    startServer();
    registerName("Mira", 10);
    open("GameMenu", url, {{"USERNAME", "Mira"}});
    auto& board = the<LeaderboardManager>();
    ASSERT_TRUE(until([&] { return board.polls > 0; }));
    set(keys::BEST_DISTANCE, 4321);  // a run's record, not yet uploaded
    EXPECT_EQ(game->quit(), 0u);
    // No frame ran after the quit: the upload went out during the quit itself.
    EXPECT_EQ(korvane::testing::roundTrip(server->port(), korvane::testing::getRequest("/leaderboard.php")).body,
              "username:Mira|bestdistance:4321;");
    game.reset();

    // A server that takes the connection and never answers: the quit gives up on the upload.
    korvane::testing::SilentListener hung;
    open("GameMenu", hung.url(), {{"USERNAME", "Mira"}});
    frames(5);
    EXPECT_GE(game->quit(), 1u);
}

TEST_F(OnlineScene, TheMenuFreezesWhileTheServerIsGoneAndLetsGoWhenItIsBack) {
    startServer();
    const int port = server->port();
    open("GameMenu", url);
    auto& board = the<LeaderboardManager>();
    ASSERT_TRUE(until([&] { return board.polls > 0; }));
    EXPECT_FALSE(board.paused);
    board.showLeaderboard();

    server.reset();
    ASSERT_TRUE(until([&] { return board.paused; }));
    frames(2);
    EXPECT_EQ(kv::Time::timeScale(), 0.f);
    EXPECT_EQ(kv::AudioListener::volume(), 0.f);
    EXPECT_TRUE(board.panelReconnecting->activeSelf());
    EXPECT_EQ(text(board.internetStatusUi.get(), size_t(BadgeSlot::Label)), "Offline");
    EXPECT_EQ(text(board.loadingImage.get(), size_t(SpinnerSlot::Caption)), "No internet connection.");
    EXPECT_FALSE(the<Create_Account>().connection);
    frames(600);  // ten seconds later it still waits
    EXPECT_EQ(kv::Time::timeScale(), 0.f);

    startServer(port);
    ASSERT_TRUE(until([&] { return !board.paused; }));
    frames(2);
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
    EXPECT_EQ(kv::AudioListener::volume(), 1.f);
    EXPECT_FALSE(board.panelReconnecting->activeSelf());
    EXPECT_EQ(text(board.internetStatusUi.get(), size_t(BadgeSlot::Label)), "Online");
    EXPECT_TRUE(the<Create_Account>().connection);
}

TEST_F(OnlineScene, WithoutAServerTheMenuAndTheRunPlayOfflineAndNeverFreeze) {
    for (const char* scene : {"GameMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        open(scene, "");
        frames(600);
        if (auto* board = engine().findComponentIncludingInactive<LeaderboardManager>()) {
            EXPECT_EQ(kv::Time::timeScale(), 1.f);
            EXPECT_FALSE(board->panelReconnecting->activeSelf());
            EXPECT_EQ(text(board->internetStatusUi.get(), size_t(BadgeSlot::Label)), "Offline");
            EXPECT_FALSE(the<Create_Account>().panelCreateUser->activeSelf());  // no name to register offline
            // Opening the ranking offline says so at once: no list is on its way to wait for.
            board->showLeaderboard();
            frames(200);
            EXPECT_EQ(text(board->loadingImage.get(), size_t(SpinnerSlot::Caption)), "No internet connection.");
            EXPECT_FALSE(board->refreshList) << "the spinner still turns";
        } else {
            EXPECT_FALSE(the<connectionManager>().panelReconnecting->activeSelf());
        }
        EXPECT_EQ(online::OnlineTraffic::current().sent, (std::array<int, size_t(online::Endpoint::Count)>{}));
        game.reset();
    }
}

// Without --server the game finds its server in the saved state; a saved value that is not a
// server address is refused in the log and the game plays offline.
TEST_F(OnlineScene, TheSavedServerAddressIsUsedWhenTheCommandLineGivesNone) {
    startServer();
    // The probe has an address of its own: here one where nobody listens, while the server answers.
    open("GameMenu", "", {{"SERVER_DOMAIN", url + "/"}, {"SERVER_PROBE", "http://127.0.0.1:1/zembrax/_db/connection.php"}});
    auto& board = the<LeaderboardManager>();
    ASSERT_TRUE(until([&] { return board.polls > 0; }));
    EXPECT_TRUE(board.polling);
    EXPECT_FALSE(board.lastPollFailed);
    EXPECT_EQ(board.URLBaseGet, url + "/leaderboard.php");
    EXPECT_EQ(online::OnlineSettings::current().source, "saved");
    auto* probe = engine().findComponentIncludingInactive<connectionStatus>();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(until([&] { return probe->lastResult != "none"; }));
    EXPECT_EQ(probe->lastResult, "Offline");
    EXPECT_EQ(probe->address, "http://127.0.0.1:1/zembrax/_db/connection.php");
    EXPECT_NE(game->dumpJson().find("\"serverFrom\":\"saved\""), std::string::npos);
    game.reset();

    // The command line wins over the saved address, for this run only.
    open("GameMenu", url, {{"SERVER_DOMAIN", "http://127.0.0.1:1"}});
    frames(1);
    EXPECT_EQ(the<LeaderboardManager>().URLBaseGet, url + "/leaderboard.php");
    EXPECT_EQ(get(keys::SERVER_DOMAIN), "http://127.0.0.1:1");
    game.reset();

    for (const char* saved : {"ftp://127.0.0.1:21", "http://ann:hunter2@127.0.0.1:8080"}) {
        SCOPED_TRACE(saved);
        kv::Log::clear();
        online::OnlineTraffic::current() = {};
        open("GameMenu", "", {{"SERVER_DOMAIN", saved}});
        frames(200);
        EXPECT_FALSE(the<LeaderboardManager>().polling);
        EXPECT_FALSE(the<LeaderboardManager>().panelReconnecting->activeSelf());
        EXPECT_EQ(online::OnlineTraffic::current().sent, (std::array<int, size_t(online::Endpoint::Count)>{}));
        const auto& lines = kv::Log::lines();
        const auto refusal = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
            return l.starts_with("online: the saved SERVER_DOMAIN ") && l.ends_with("; the game plays offline");
        });
        ASSERT_NE(refusal, lines.end());
        EXPECT_EQ(refusal->find("hunter2"), std::string::npos) << *refusal;  // a password is not repeated
        game.reset();
    }
}

TEST_F(OnlineScene, TheAccountNameRuleOnlineAndOffline) {
    startServer();
    const int port = server->port();
    registerName("Taken", 5);
    open("GameMenu", url);
    auto& account = the<Create_Account>();
    ASSERT_TRUE(until([&] { return account.connection; }));
    EXPECT_TRUE(account.panelCreateUser->activeSelf());
    struct Case {
        std::string name;
        bool online;
        std::string line;
        bool sent;
    };
    const Case cases[] = {
        {"abc", true, "requires more than 4 characters!", false},
        {"abcdefghijklmn", true, "name is too long!", false},
        {"abc", false, "Need internet connection.", false},
        {"abcdefghijklmn", false, "Need internet connection.", false},
        {"Taken", true, "name has taken!", true},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", true, "requires more than 4 characters!", false},  // six bytes, three characters
        {"abcd", false, "", true},  // sent; it fails without a word
        {"abcdefghijklm", false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.online ? " online" : " offline"));
        if (c.online && !server) startServer(port);
        if (!c.online && server) server.reset();
        ASSERT_TRUE(until([&] { return account.connection == c.online; }));
        account.notifRed->text.clear();
        account.inputFieldUsername->setText(c.name);
        const int sent = online::OnlineTraffic::current().sent[size_t(online::Endpoint::Insert)];
        account.createButton();
        frames(30);
        EXPECT_EQ(account.notifRed->text, c.line);
        EXPECT_EQ(online::OnlineTraffic::current().sent[size_t(online::Endpoint::Insert)] - sent, c.sent ? 1 : 0);
        EXPECT_EQ(get(keys::USERNAME), "");
    }
    // A name of four characters online, spaces and all, is the player's account from now on.
    if (!server) startServer(port);
    ASSERT_TRUE(until([&] { return account.connection; }));
    account.inputFieldUsername->setText(" ab ");
    account.createButton();
    ASSERT_TRUE(until([&] { return account.notifRed->text == "wait a sec..."; }));
    EXPECT_EQ(get(keys::USERNAME), " ab ");
    EXPECT_FALSE(account.panelCreateUser->activeSelf());
}

TEST_F(OnlineScene, ARunPausesWhileTheServerIsGoneAndGoesOnAfterATap) {
    startServer();
    const int port = server->port();
    open("GamePlay", url, everyEnemyIntroduced());
    auto& watch = the<connectionManager>();
    auto& gm = the<GameManager>();
    ASSERT_TRUE(until([&] { return watch.polls > 0; }));
    EXPECT_FALSE(watch.TapContinueButton->activeSelf());

    server.reset();
    ASSERT_TRUE(until([&] { return watch.lastPollFailed; }));
    EXPECT_TRUE(gm.countPaused);
    EXPECT_EQ(kv::Time::timeScale(), 0.f);
    EXPECT_EQ(kv::AudioListener::volume(), 0.f);
    EXPECT_TRUE(watch.panelReconnecting->activeSelf());
    EXPECT_FALSE(gm.gamePlayUi->activeSelf());
    EXPECT_EQ(watch.status->text, "No internet, try to reconnecting ...");

    startServer(port);
    ASSERT_TRUE(until([&] { return !watch.lastPollFailed; }));
    EXPECT_FALSE(watch.panelReconnecting->activeSelf());
    EXPECT_TRUE(watch.TapContinueButton->activeSelf());
    EXPECT_EQ(kv::Time::timeScale(), 0.f);  // the run waits for the player, not for the server
    watch.continueTap();
    EXPECT_FALSE(gm.countPaused);
    EXPECT_EQ(kv::Time::timeScale(), 1.f);
    EXPECT_TRUE(gm.gamePlayUi->activeSelf());
    EXPECT_FALSE(watch.TapContinueButton->activeSelf());
}

// The watch's freeze is one hold among the run's: a pause the player took before the server went
// is still up after the tap (one "II" ends it), and "II" while the server is gone changes nothing.
TEST_F(OnlineScene, TheTapAfterALostConnectionGivesBackOnlyTheWatchsFreeze) {
    const struct {
        const char* how;
        bool pauseBefore, pauseDuring;
    } cases[] = {{"paused before the server went", true, false}, {"II pressed while it was gone", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        startServer();
        const int port = server->port();
        open("GamePlay", url, everyEnemyIntroduced());
        auto& watch = the<connectionManager>();
        auto& gm = the<GameManager>();
        ASSERT_TRUE(until([&] { return watch.polls > 0; }));
        kv::GameObject* pause = engine().find(names::Pause);
        ASSERT_NE(pause, nullptr);
        auto paused = [&] { return childAt(pause, PauseChild::Paused)->activeSelf(); };
        if (c.pauseBefore) gm.pauseGame();

        server.reset();
        ASSERT_TRUE(until([&] { return watch.lastPollFailed; }));
        if (c.pauseDuring) gm.pauseGame();
        EXPECT_EQ(kv::Time::timeScale(), 0.f) << "the run stays still behind the reconnecting panel";
        startServer(port);
        ASSERT_TRUE(until([&] { return !watch.lastPollFailed && watch.TapContinueButton->activeSelf(); }));
        watch.continueTap();
        EXPECT_TRUE(gm.gamePlayUi->activeSelf());
        if (c.pauseBefore) {
            EXPECT_EQ(kv::Time::timeScale(), 0.f);
            EXPECT_EQ(kv::AudioListener::volume(), 0.f);
            EXPECT_TRUE(gm.countPaused);
            EXPECT_TRUE(paused()) << "the player's pause is shown as the pause it is";
        }
        if (c.pauseBefore) gm.pauseGame();  // one "II" is enough
        EXPECT_EQ(kv::Time::timeScale(), 1.f);
        EXPECT_EQ(kv::AudioListener::volume(), 1.f);
        EXPECT_FALSE(gm.countPaused);
        EXPECT_FALSE(paused());
        game.reset();
        server.reset();
    }
}

}  // namespace

namespace {
// Whether a pointer on the named control would reach it, or something lies over it.
bool reachable(kv::Engine& e, const char* name) {
    kv::GameObject* o = e.find(name);
    auto* ui = e.system<kv::UiSystem>();
    if (!o || !ui) return false;
    for (kv::GameObject* hit = ui->hitTest(o->getComponent<kv::UiRect>()->screenRect().center()); hit;
         hit = hit->parent())
        if (hit == o) return true;
    return false;
}
}  // namespace

// A player who would rather run than pick a name (or who is offline) is never shut out: the
// panel can be put off, the menu is free, and the next menu start asks again.
TEST_F(OnlineScene, TheNameCanBePutOffAndTheMenuAsksAgainNextTime) {
    startServer();
    open("GameMenu", url);
    auto& account = the<Create_Account>();
    ASSERT_TRUE(until([&] { return account.connection; }));
    ASSERT_TRUE(account.panelCreateUser->activeSelf());
    EXPECT_FALSE(reachable(engine(), "Play"));
    kv::Button* later = engine().system<kv::UiSystem>()->findButtonFor("later");
    ASSERT_NE(later, nullptr);
    engine().system<kv::UiSystem>()->click(*later);
    frames(2);
    EXPECT_FALSE(account.panelCreateUser->activeSelf());
    EXPECT_TRUE(reachable(engine(), "Play"));
    EXPECT_EQ(get(keys::USERNAME), "");

    game.reset();
    open("GameMenu", url);
    auto& again = the<Create_Account>();
    ASSERT_TRUE(until([&] { return again.connection; }));
    EXPECT_TRUE(again.panelCreateUser->activeSelf());
}
