#include <gtest/gtest.h>

#include "../../support/ServerProcess.hpp"
#include "game/online/ServerCalls.hpp"
#include "game/online/ServerProtocol.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/PrefsStore.hpp"

using namespace korvane;
using namespace korvane::online;
using korvane::testing::ServerProcess;
using korvane::testing::TempDir;

namespace {

TEST(ListParser, SplitsAtEverySemicolonAndCutsFieldsAtTheBar) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::pair<std::string, std::string>> rows;  // name, distance
    };
    const Case cases[] = {
        {"empty reply", "", {}},
        {"one record", "username:Ann|bestdistance:120;", {{"Ann", "120"}}},
        {"no final semicolon loses the last", "username:Ann|bestdistance:120;username:Bo|bestdistance:9", {{"Ann", "120"}}},
        {"other fields are ignored", "id:4|bestdistance:77|username:Cy|country:x;", {{"Cy", "77"}}},
        {"spaces are kept", "username: Ann |bestdistance:5;", {{" Ann ", "5"}}},
        {"empty record", ";", {{"", ""}}},
    };
    for (const auto& c : cases) {
        const auto rows = listRows(splitList(c.reply));
        ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].rank, int(i) + 1) << c.what;
            EXPECT_EQ(rows[i].name, c.rows[i].first) << c.what;
            EXPECT_EQ(rows[i].distance, c.rows[i].second) << c.what;
        }
    }
    EXPECT_EQ(splitList("").size(), 1u);
    EXPECT_EQ(listField("username:Ann|bestdistance:120", "bestdistance:"), "120");
}

TEST(ListParser, TwelveRecordsGiveTwelveRanksInTheOrderSent) {
    std::string reply;
    for (int i = 0; i < 12; ++i) reply += "username:P" + std::to_string(i) + "|bestdistance:" + std::to_string(1000 - i) + ";";
    const auto pieces = splitList(reply);
    EXPECT_EQ(pieces.size(), 13u);
    const auto rows = listRows(pieces);
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front().name, "P0");
    EXPECT_EQ(rows.back().rank, 12);
    EXPECT_EQ(rows.back().distance, "989");
}

TEST(ServerAddress, OnlyAnHttpAddressOfAHostWithAnOptionalPortAndFolder) {
    const std::pair<const char*, const char*> good[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"https://lb.example.org/korvane/", "https://lb.example.org/korvane"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"HTTP://Host-1.example:65535", "HTTP://Host-1.example:65535"},
        {"http://host", "http://host"},
    };
    for (auto [text, address] : good) {
        std::string why;
        EXPECT_EQ(serverAddress(text, why).value_or("refused: " + why), address) << text;
    }
    const std::pair<const char*, const char*> bad[] = {
        {"ftp://x", "http:// or https://"},
        {"127.0.0.1:8080", "http:// or https://"},
        {"file:///etc/passwd", "http:// or https://"},
        {"http://", "no host"},
        {"http://:80", "no host"},
        {"http://ann:hunter2@host", "user or password"},
        {"http://host:0", "port"},
        {"http://host:65536", "port"},
        {"http://host:", "port"},
        {"http://host:80a", "port"},
        {"http://ho st", "host"},
        {"http://host_1", "host"},
        {"http://host/a?b=1", "query"},
        {"http://host/#top", "query"},
        {"http://host/a b", "folder"},
        {"http://host/\n", "folder"},
        {"http://[::1", "IPv6"},
        {"http://[::1]x", "IPv6"},
        {"http://[zz]:1", "IPv6"},
    };
    for (auto [text, reason] : bad) {
        std::string why;
        EXPECT_FALSE(serverAddress(text, why)) << text;
        EXPECT_NE(why.find(reason), std::string::npos) << text << ": " << why;
    }
}

TEST(Forms, FieldsGoInProtocolOrderWithTheSecretLast) {
    InsertForm insert;
    insert.addusername = "Ann Lee&x";
    insert.adddistance = 5;
    insert.addfinished = 2;
    EXPECT_EQ(insert.encode(),
              "adduserid=0&addusername=Ann%20Lee%26x&adddistance=5&adduserlogin=0&addcountplaybutton=0&"
              "addrestartbutton=0&addcountchestbutton=0&addcountadschestbutton=0&addcountrankbutton=0&"
              "addcountcomebackbutton=0&addcountcomebackadsbutton=0&addstayhomepage=0&addfinished=2");

    kv::PrefsStore store;
    kv::PrefsStore::setCurrent(&store);
    set(keys::USERNAME, "Anna");
    set(keys::EMAIL, "a@b.c");
    set(keys::BEST_DISTANCE, 321);
    set(keys::COUNT_PLAY_BUTTON, 4);
    set(keys::COUNT_FINISHED, 1);
    set(keys::ACCOUNT_SECRET, "s3cretS3cretS3cret");
    EXPECT_EQ(UpdateForm::fromSavedState().encode(),
              "addusername=Anna&addemailplayer=a%40b.c&adddistance=321&adduserlogin=0&addcountplaybutton=4&"
              "addrestartbutton=0&addcountchestbutton=0&addcountadschestbutton=0&addcountrankbutton=0&"
              "addcountcomebackbutton=0&addcountcomebackadsbutton=0&addstayhomepage=0&addfinished=1&"
              "wherefield=username&wherecondition=Anna&addsecret=s3cretS3cretS3cret");
    kv::PrefsStore::setCurrent(nullptr);
}

// Two devices against the real server: each with its own saved state.
class AgainstTheServer : public ::testing::Test {
protected:
    void SetUp() override { kv::PrefsStore::setCurrent(&phone); }
    void TearDown() override { kv::PrefsStore::setCurrent(nullptr); }

    kv::HttpResult await(const kv::HttpHandle& r) {
        for (int i = 0; i < 1000 && !r->done(); ++i) {
            client.wait(10);
            engine.frame(1.0f / 60);
        }
        return r->result();
    }
    std::string list() { return await(requestList(domain)).body; }

    TempDir dir{"online"};
    ServerProcess server{{"--db", "sqlite:" + (dir.path() / "lb.sqlite").string(), "--log", "-"}};
    std::string domain = server.url();
    kv::Engine engine;
    kv::HttpClient& client = engine.addSystem(std::make_unique<kv::HttpClient>());
    kv::PrefsStore phone, tablet;
};

TEST_F(AgainstTheServer, AnAccountIsCreatedWithItsSecretAndOnlyItsOwnerUpdatesIt) {
    const auto created = await(sendInsert(domain, newAccountForm("Anna")));
    EXPECT_EQ(insertOutcome(created.body), InsertOutcome::Created);
    const std::string secret = get(keys::ACCOUNT_SECRET);
    EXPECT_EQ(secret.size(), 32u);
    set(keys::USERNAME, "Anna");
    set(keys::BEST_DISTANCE, 480);
    EXPECT_FALSE(await(sendUpdate(domain, UpdateForm::fromSavedState())).failed);
    EXPECT_EQ(list(), "username:Anna|bestdistance:480;");

    // Another device with the same name: the name is taken, and its update is refused.
    kv::PrefsStore::setCurrent(&tablet);
    EXPECT_EQ(insertOutcome(await(sendInsert(domain, newAccountForm("Anna"))).body), InsertOutcome::NameTaken);
    EXPECT_NE(get(keys::ACCOUNT_SECRET), secret);
    set(keys::USERNAME, "Anna");
    set(keys::BEST_DISTANCE, 99999);
    EXPECT_EQ(await(sendUpdate(domain, UpdateForm::fromSavedState())).status, 403);
    EXPECT_EQ(list(), "username:Anna|bestdistance:480;");

    // The owner's phone after a reset of its distance keeps the record.
    kv::PrefsStore::setCurrent(&phone);
    set(keys::BEST_DISTANCE, 10);
    EXPECT_FALSE(await(sendUpdate(domain, UpdateForm::fromSavedState())).failed);
    EXPECT_EQ(list(), "username:Anna|bestdistance:480;");
}

TEST_F(AgainstTheServer, TheServerTakesNamesOfFourToThirteenCharacters) {
    const std::pair<std::string, bool> cases[] = {
        {"Ann", false}, {"Anna", true}, {"Thirteen_char", true}, {"Fourteen_chars", false}};
    for (const auto& [name, accepted] : cases) {
        const auto r = await(sendInsert(domain, newAccountForm(name)));
        EXPECT_EQ(!r.failed && insertOutcome(r.body) == InsertOutcome::Created, accepted) << name;
    }
    EXPECT_EQ(list(), "username:Anna|bestdistance:0;username:Thirteen_char|bestdistance:0;");
}

TEST_F(AgainstTheServer, AnUpdateWithoutAnAccountIsLostHarmlessly) {
    set(keys::BEST_DISTANCE, 500);  // "USERNAME" is empty
    EXPECT_TRUE(await(sendUpdate(domain, UpdateForm::fromSavedState())).failed);
    EXPECT_EQ(list(), "");
    EXPECT_EQ(await(requestAnyUpdate(domain)).body, "no_update");
    EXPECT_FALSE(await(requestProbe(OnlineSettings{domain, ""}.probe())).failed);
}

}  // namespace
