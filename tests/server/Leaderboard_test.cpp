/*
 * Drives the Leaderboard request handler directly, with no network, and checks both its replies
 * and what the storage then holds. The parameterised fixture runs its tests on SQLite and
 * PostgreSQL, with a new store for each test. Requests go in as encoded forms through handle() or,
 * for a group of writes, handleWrites(). The service answers the list from a ranking that
 * rebuildList() loads from the store, so a service opened on existing data needs that call first.
 * A small in-memory store whose batch commits fail covers the path where writes are undone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "Backends.hpp"
#include "Forms.hpp"
#include "server/Leaderboard.hpp"

using namespace korvane::server;
using namespace korvane::testing;

namespace korvane::server {
// Sits in the namespace of Reply so that argument-dependent lookup finds it from inside gtest and
// std::vector; the batch test compares whole vectors of replies.
bool operator==(const Reply& a, const Reply& b) { return a.status == b.status && a.body == b.body; }
}  // namespace korvane::server

namespace {

// Starts with "&" so the result can be appended to an encoded form: two fields give "&f0=1&f1=1".
std::string manyFields(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "&f" + std::to_string(i) + "=1";
    return s;
}

class LeaderboardTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { open({}); }
    // May be called again by a test to change the options, but before anything is stored: SQLite
    // then reopens the same file, while PostgreSQL gets a new, empty schema.
    void open(ServiceOptions options) {
        // The service works on the storage by reference, so it has to go before storage_ is
        // replaced.
        service_.reset();
        const std::string address = GetParam().address(dir_);
        // The skip returns from open() with service_ still null. Because SetUp() comes through
        // here first, gtest then leaves out the test body that would use it.
        KORVANE_REQUIRE_BACKEND(address);
        std::string error;
        storage_ = openStorage(address, error);
        ASSERT_TRUE(storage_) << error;
        service_ = std::make_unique<Leaderboard>(*storage_, options);
        ASSERT_TRUE(service_->rebuildList());
    }
    Reply insert(const Fields& f) { return service_->handle("POST", kInsertPath, encode(f)); }
    Reply update(const Fields& f) { return service_->handle("POST", kUpdatePath, encode(f)); }
    std::string list() { return service_->handle("GET", kListPath, "").body; }

    // Members are destroyed in reverse order: the service first, then the storage it uses, and
    // last the directory that holds the database file.
    TempDir dir_{"leaderboard"};
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Leaderboard> service_;
};

TEST_P(LeaderboardTest, RanksByBestDistanceThenByWhoReachedItFirst) {
    EXPECT_EQ(list(), "");
    // The order of these inserts matters: Anna and Cleo tie at 100, and Anna is listed first
    // because she got there first.
    for (auto [name, d] : {std::pair{"Anna", 100}, {"Bert", 200}, {"Cleo", 100}}) EXPECT_EQ(insert(insertFields(name, d)).body, "0");
    EXPECT_EQ(list(), "username:Bert|bestdistance:200;username:Anna|bestdistance:100;username:Cleo|bestdistance:100;");
    // Cleo now ties with Bert at 200 but reached it later, so she passes Anna and stays behind
    // Bert.
    EXPECT_EQ(update(updateFields("Cleo", 200)).status, 200);
    EXPECT_EQ(list(), "username:Bert|bestdistance:200;username:Cleo|bestdistance:200;username:Anna|bestdistance:100;");
    EXPECT_EQ(update(updateFields("Anna", 250)).status, 200);
    EXPECT_EQ(list(), "username:Anna|bestdistance:250;username:Bert|bestdistance:200;username:Cleo|bestdistance:200;");
    // Sending the same record again is not reaching it again.
    EXPECT_EQ(update(updateFields("Bert", 200)).status, 200);
    EXPECT_EQ(list(), "username:Anna|bestdistance:250;username:Bert|bestdistance:200;username:Cleo|bestdistance:200;");
}

TEST_P(LeaderboardTest, ListIsCappedAndNeverCarriesTheEmailAddress) {
    open({.listSize = 3});
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Player" + std::to_string(i);
        ASSERT_EQ(insert(insertFields(name, 10 * i)).body, "0");
        // Each update beats its insert by one, so the bests are 1, 11, 21, 31 and 41, and a list
        // of three keeps 41, 31 and 21.
        ASSERT_EQ(update(updateFields(name, 10 * i + 1, {}, name + "@mail.example")).status, 200);
    }
    EXPECT_EQ(list(), "username:Player4|bestdistance:41;username:Player3|bestdistance:31;username:Player2|bestdistance:21;");
    EXPECT_EQ(storage_->find("Player4")->email, "Player4@mail.example");  // kept, only never shown
}

TEST_P(LeaderboardTest, AnUpdateNeverLowersTheBestDistanceButKeepsTheLatestCounters) {
    ASSERT_EQ(insert(insertFields("Anna", 0)).body, "0");
    ASSERT_EQ(update(updateFields("Anna", 500, {}, "a@b.c", 3)).status, 200);
    // 120 is below the stored 500, so the distance stays, yet the address and counters of this
    // later update are still taken.
    ASSERT_EQ(update(updateFields("Anna", 120, {}, "new@b.c", 7)).status, 200);  // a reset phone
    const auto a = storage_->find("Anna");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->bestDistance, 500);
    EXPECT_EQ(a->email, "new@b.c");
    for (int64_t c : a->counters) EXPECT_EQ(c, 7);
    EXPECT_EQ(list(), "username:Anna|bestdistance:500;");
}

TEST_P(LeaderboardTest, NamesAreTakenOnceAndComparedExactly) {
    EXPECT_EQ(insert(insertFields("Anna", 5)).body, "0");
    // A taken name is answered with status 200 and a text body, not with an error status.
    EXPECT_EQ(insert(insertFields("Anna", 900)), (Reply{200, "name_already_exists"}));
    EXPECT_EQ(insert(insertFields("anna", 1)).body, "0");
    EXPECT_EQ(insert(insertFields("Anna ", 1)).body, "0");
    EXPECT_EQ(storage_->find("Anna")->bestDistance, 5);  // the second insert changed nothing
}

TEST_P(LeaderboardTest, AnAccountWithASecretIsUpdatedOnlyWithIt) {
    ASSERT_EQ(insert(insertFields("Anna", 10, kSecret)).body, "0");
    EXPECT_EQ(update(updateFields("Anna", 900)).status, 403);
    // This secret has the right shape but the wrong value, hence 403; a malformed one gets 400.
    EXPECT_EQ(update(updateFields("Anna", 900, std::string(32, 'x'))).status, 403);
    EXPECT_EQ(storage_->find("Anna")->bestDistance, 10);
    EXPECT_EQ(update(updateFields("Anna", 900, kSecret)).status, 200);
    EXPECT_EQ(storage_->find("Anna")->bestDistance, 900);
    EXPECT_TRUE(storage_->find("Anna")->hasSecret);
}

TEST_P(LeaderboardTest, AnAccountWithoutASecretKeepsWorkingAsBefore) {
    ASSERT_EQ(insert(insertFields("Anna", 10)).body, "0");
    EXPECT_EQ(update(updateFields("Anna", 20)).status, 200);
    EXPECT_EQ(update(updateFields("Anna", 30, kSecret)).status, 200);  // a secret sent to it claims nothing
    EXPECT_FALSE(storage_->find("Anna")->hasSecret);
    EXPECT_EQ(storage_->find("Anna")->bestDistance, 30);
}

TEST_P(LeaderboardTest, AnUpdateWithoutAnAccountFindsNothing) {
    // On an update an empty name is simply an account that does not exist, whereas an insert with
    // an unacceptable name gets 400.
    EXPECT_EQ(update(updateFields("", 300)).status, 404);
    EXPECT_EQ(update(updateFields("Nobody", 300)).status, 404);
    EXPECT_EQ(list(), "");
}

// Writes that arrive together share one transaction; each must still answer, and leave the store,
// exactly as it would alone.
TEST_P(LeaderboardTest, WritesTakenTogetherAnswerAndStoreAsTheyWouldOneByOne) {
    // The rows build on each other, so their order matters. Anna goes to 100 and then 300. Bert
    // starts at 50, keeps 50 when 20 arrives with counters of 4, then goes to 400 with counters
    // back at 0. Dora reaches 400 after him and ranks below.
    const std::vector<std::pair<std::string_view, Fields>> writes = {
        {kInsertPath, insertFields("Anna", 100, kSecret)},
        {kInsertPath, insertFields("Bert", 50)},
        {kInsertPath, insertFields("Anna", 7)},                                   // taken
        {kUpdatePath, updateFields("Anna", 300, kSecret)},                        // raises
        {kUpdatePath, updateFields("Anna", 900, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")},  // wrong secret
        {kUpdatePath, updateFields("Bert", 20, {}, "b@example.org", 4)},         // never lowers
        {kUpdatePath, updateFields("Cleo", 10)},                                  // no such account
        {kUpdatePath, with(updateFields("Bert", 999), "wherefield", "email")},    // refused
        {kInsertPath, insertFields("ab")},                                        // refused name
        {kUpdatePath, updateFields("Bert", 400)},                                 // raises past Anna
        {kInsertPath, insertFields("Dora", 400)},                                 // ties, reached later
    };
    std::vector<Reply> alone;
    for (const auto& [path, fields] : writes) alone.push_back(service_->handle("POST", path, encode(fields)));
    const std::string listAlone = list();
    const auto bertAlone = storage_->find("Bert");

    // The batch needs an empty store of its own; the SQLite address is made from the directory, so
    // reusing dir_ would open the file already filled above.
    TempDir otherDir{"leaderboard-batch"};
    const std::string address = GetParam().address(otherDir);
    std::string error;
    auto store = openStorage(address, error);
    ASSERT_TRUE(store) << error;
    Leaderboard together(*store, {});
    std::vector<WriteRequest> batch;
    for (const auto& [path, fields] : writes) batch.push_back({"POST", std::string(path), encode(fields)});
    // Compares status and body of each reply in request order, so refused writes must keep their
    // place among the accepted ones.
    EXPECT_EQ(together.handleWrites(batch), alone);
    EXPECT_EQ(together.list()->body, listAlone);
    EXPECT_EQ(listAlone, "username:Bert|bestdistance:400;username:Dora|bestdistance:400;username:Anna|bestdistance:300;");
    const auto bert = store->find("Bert");
    ASSERT_TRUE(bert && bertAlone);
    EXPECT_EQ(bert->counters, bertAlone->counters);
    // The batch is on disk, and the store is not left inside a transaction: a write alone commits.
    EXPECT_EQ(together.handle("POST", kUpdatePath, encode(updateFields("Anna", 500, kSecret))).status, 200);
    // Closing and reopening shows what was really committed, not what an open connection could
    // still see. From here on "together" refers to a store that is gone and must not be called.
    store.reset();
    store = openStorage(address, error);
    ASSERT_TRUE(store) << error;
    Leaderboard reopened(*store, {});
    // The new service has handled no writes, so its ranking can only come from the rows in the
    // store.
    ASSERT_TRUE(reopened.rebuildList());
    EXPECT_EQ(reopened.list()->body,
              "username:Anna|bestdistance:500;username:Bert|bestdistance:400;username:Dora|bestdistance:400;");
}

// A store whose commit of a batch fails, undoing the batch: no write of it may be answered as done,
// and the list must not show what was undone.
class UncommittableStore final : public Storage {
public:
    InsertResult insert(const NewAccount& a) override {
        if (accounts_.contains(a.name)) return InsertResult::NameTaken;
        // The second number is a rising stamp that records who reached a distance first; top()
        // breaks ties with it.
        accounts_[a.name] = {a.distance, ++reached_};
        return InsertResult::Created;
    }
    // An equal or lower distance still returns Updated but leaves "changed" false and the stamp
    // alone, so sending a record again does not cost the account its rank.
    UpdateResult update(const AccountUpdate& u, bool& changed) override {
        changed = false;
        auto it = accounts_.find(u.name);
        if (it == accounts_.end()) return UpdateResult::NoSuchAccount;
        changed = u.distance > it->second.first;
        if (changed) it->second = {u.distance, ++reached_};
        return UpdateResult::Updated;
    }
    std::optional<std::vector<RankedEntry>> top(int count) override {
        std::vector<std::pair<std::string, std::pair<int64_t, int>>> all(accounts_.begin(), accounts_.end());
        // Longer distance first, then lower stamp: {100, 1}, {200, 2} and {100, 3} come out as 2,
        // 1, 3 by stamp.
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.second.first != b.second.first ? a.second.first > b.second.first : a.second.second < b.second.second;
        });
        std::vector<RankedEntry> out;
        for (const auto& [name, v] : all)
            if (int(out.size()) < count) out.push_back({name, v.first});
        return out;
    }
    std::optional<StoredAccount> find(std::string_view) override { return std::nullopt; }
    std::string describe() const override { return "uncommittable"; }
    // Takes a copy of all accounts for commitBatch() to put back.
    bool beginBatch() override {
        saved_ = accounts_;
        return true;
    }
    // Restores the copy before reporting failure, as a rolled back transaction would. The stamps
    // used in the batch are not given back, which does no harm to the order because they only need
    // to rise.
    bool commitBatch() override {
        accounts_ = saved_;
        return false;
    }

private:
    // Name to best distance and stamp; saved_ is the state at the last beginBatch().
    std::map<std::string, std::pair<int64_t, int>> accounts_, saved_;
    int reached_ = 0;
};

TEST(LeaderboardBatch, AWriteUndoneByAFailedCommitIsNeverAnsweredAsDone) {
    UncommittableStore store;
    Leaderboard service(store, {});
    ASSERT_EQ(service.handle("POST", kInsertPath, encode(insertFields("Anna", 10))).body, "0");  // alone: no batch
    // The first two writes succeed in the store and are then undone by the commit; the third is
    // turned down for its form alone.
    const std::vector<WriteRequest> batch = {
        {"POST", std::string(kInsertPath), encode(insertFields("Bert", 50))},
        {"POST", std::string(kUpdatePath), encode(updateFields("Anna", 99))},
        {"POST", std::string(kUpdatePath), encode(with(updateFields("Anna", 5), "wherefield", "email"))},
    };
    const std::vector<Reply> replies = service.handleWrites(batch);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].status, 503);
    EXPECT_EQ(replies[1].status, 503);
    EXPECT_EQ(replies[2].status, 400);  // refused before it touched the store, as it would be alone
    // Neither Bert nor Anna's 99 may appear: the ranking has to go back along with the store.
    EXPECT_EQ(service.list()->body, "username:Anna|bestdistance:10;");
}

TEST_P(LeaderboardTest, OtherEndpointsAndMethods) {
    EXPECT_EQ(service_->handle("GET", kAnyUpdatePath, ""), (Reply{200, "no_update"}));
    EXPECT_EQ(service_->handle("GET", kProbePath, ""), (Reply{200, "connected"}));
    // The query string plays no part in choosing the endpoint.
    EXPECT_EQ(service_->handle("GET", "/leaderboard.php?since=1", "").status, 200);
    // A known path with the wrong method gives 405, an unknown path 404.
    EXPECT_EQ(service_->handle("GET", kInsertPath, "").status, 405);
    EXPECT_EQ(service_->handle("POST", kListPath, "").status, 405);
    EXPECT_EQ(service_->handle("GET", "/../etc/passwd", "").status, 404);
    open({.updateAvailable = true});
    EXPECT_EQ(service_->handle("GET", kAnyUpdatePath, "").body, "any_update");
}

// Every request here is refused as a whole, and nothing stored or listed changes.
TEST_P(LeaderboardTest, HostileRequestsAreRefusedAndChangeNothing) {
    ASSERT_EQ(insert(insertFields("Anna", 100, kSecret)).body, "0");
    ASSERT_EQ(insert(insertFields("Bert", 50)).body, "0");
    // A valid update that most cases below spoil in one way. Were one of them let through, Bert's
    // best would jump from 50 to 999, which the loop would notice.
    const auto good = updateFields("Bert", 999);
    struct Case {
        const char* what;
        std::string_view path;
        std::string body;
        int status;
    };
    // The wherecondition row changes both name fields alike, so it passes the check that they
    // match and is then looked up as a plain name that nobody has: 404, not 400. The repeated
    // field is appended after encoding because with() would replace the first one. 4294967296 is
    // 2^32, which would become 0 if cut to 32 bits.
    const Case cases[] = {
        {"wherefield other than username", kUpdatePath, encode(with(good, "wherefield", "email")), 400},
        {"wherefield with SQL", kUpdatePath, encode(with(good, "wherefield", "username = username OR 1=1 --")), 400},
        {"wherecondition with SQL", kUpdatePath,
         encode(with(with(good, "wherecondition", "Bert' OR '1'='1"), "addusername", "Bert' OR '1'='1")), 404},
        {"rename through addusername", kUpdatePath, encode(with(good, "addusername", "Zed1")), 400},
        {"NUL in the name", kInsertPath, encode(insertFields(std::string("Ev\0e", 4))), 400},
        {"CRLF in the name", kInsertPath, encode(insertFields("Eve\r\nX-Admin: 1")), 400},
        {"separator in the name", kInsertPath, encode(insertFields("Eve;x|y")), 400},
        {"name of 3", kInsertPath, encode(insertFields("Eve")), 400},
        {"name of 14", kInsertPath, encode(insertFields("FourteenChars!")), 400},
        {"invalid UTF-8", kInsertPath, encode(insertFields("Eve\xff\xfe")), 400},
        {"10 KB field", kUpdatePath, encode(with(good, "addemailplayer", std::string(10 * 1024, 'e'))), 400},
        {"non-numeric counter", kUpdatePath, encode(with(good, "addcountplaybutton", "many")), 400},
        {"negative distance", kUpdatePath, encode(with(good, "adddistance", "-5")), 400},
        {"distance past 32 bits", kUpdatePath, encode(with(good, "adddistance", "4294967296")), 400},
        {"missing counter", kUpdatePath, encode(without(good, "addfinished")), 400},
        {"repeated field", kUpdatePath, encode(good) + "&adddistance=1", 400},
        {"malformed secret", kUpdatePath, encode(with(good, "addsecret", "short")), 400},
        {"broken escape", kUpdatePath, encode(good) + "&x=%G1", 400},
        {"too many fields", kUpdatePath, encode(good) + manyFields(40), 400},
        {"secret account, no secret", kUpdatePath, encode(updateFields("Anna", 5000)), 403},
    };
    // Taken once after the two inserts; comparing with it after each case shows at which request a
    // change slipped in.
    const std::string before = list();
    for (const auto& c : cases) {
        EXPECT_EQ(service_->handle("POST", c.path, c.body).status, c.status) << c.what;
        EXPECT_EQ(list(), before) << c.what;
        EXPECT_EQ(storage_->find("Bert")->bestDistance, 50) << c.what;
        // The insert form carries no address, so it stays empty until an update of Bert is
        // accepted.
        EXPECT_EQ(storage_->find("Bert")->email, "") << c.what;
        EXPECT_EQ(storage_->find("Anna")->bestDistance, 100) << c.what;
    }
    EXPECT_FALSE(storage_->find("Eve"));
    EXPECT_FALSE(storage_->find("Zed1"));
    // The unspoiled form is accepted, which proves that the cases failed for the one thing each of
    // them changed.
    EXPECT_EQ(update(good).status, 200);  // and the store still works
}

// The name also selects the storage: Backend::address() takes "sqlite" as SQLite and anything else
// as PostgreSQL, whose tests are skipped when no cluster is named.
INSTANTIATE_TEST_SUITE_P(Storages, LeaderboardTest,
                         ::testing::Values(Backend{"sqlite"}, Backend{"postgresql"}), backendName);

}  // namespace
