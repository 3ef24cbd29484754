/*
 * Guards the names and types under which player data is saved. A list written out by hand is held
 * against the key registry, so a change to the registry alone makes a test fail. The other tests
 * cover the key constants and the numbered key families, typed reads and writes through the
 * current store, compile-time limits on what may be set, and writing a key from text. Each test
 * works on a fresh store that the fixture makes current.
 */
#include "game/state/Keys.hpp"

#include <gtest/gtest.h>

#include <set>

namespace korvane {
namespace {

using kv::PrefType;

// The stored format, written out by hand from the key tables: a key renamed, retyped or dropped
// in the registry breaks every save that holds it.
const std::vector<std::pair<std::string, PrefType>>& storedFormat() {
    // Built on the first call and shared afterwards, so a reference into it stays valid. The order
    // of entries has no meaning: the tests use only the count and a lookup of each name.
    static const std::vector<std::pair<std::string, PrefType>> keys = [] {
        std::vector<std::pair<std::string, PrefType>> k;
        for (const char* name :
             {"COINS", "BEST_DISTANCE", "LAST_LEVEL", "CURRENT_LEVEL", "FIRST_LEVEL", "SetRestartAds", "TRY",
              "Collect", "GameCounter", "PlayTutorial", "CHOOSED_CHARACTER", "RHINOFR_STATS", "RHINOGLOOM_STATS",
              "Robot1Level", "Robot2Level", "Robot3Level", "Boost", "Wing", "Thunder", "Rain", "Moon",
              "COUNT_REWARD_CHEST", "COUNT_REWARD_ADS", "Crown", "UnlockedSticker9", "UnlockedSticker10",
              "UnlockedSticker11", "UnlockedSticker12", "UnlockedSticker13", "UnlockedSticker14", "UnlockedSticker15",
              "UnlockedSticker16", "UnlockedSticker17", "CurrentStickerID", "Graphic", "RateUs", "REDUCED_FLASHING",
              "SHOW_NOTIF_SMALL_ENEMY_1", "SHOW_NOTIF_SMALL_ENEMY_2", "SHOW_NOTIF_SMALL_ENEMY_3",
              "SHOW_NOTIF_SMALL_ENEMY_4", "SHOW_NOTIF_SMALL_ENEMY_5", "SHOW_NOTIF_SMALL_ENEMY_6",
              "SHOW_NOTIF_ENEMY_2", "SHOW_NOTIF_ENEMY_3", "SHOW_NOTIF_ENEMY_ROBO_1", "SHOW_NOTIF_ENEMY_ROBO_2",
              "SHOW_NOTIF_ENEMY_ROBO_3", "USER_LOGIN", "APP_UPDDATE", "COUNT_PLAY_BUTTON", "COUNT_RESTART_BUTTON",
              "COUNT_CHEST_BUTTON", "COUNT_ADS_CHEST_BUTTON", "COUNT_RANK_BUTTON", "COUNT_COMEBACK_BUTTON",
              "COUNT_COMEBACK_ADS_BUTTON", "COUNT_STAY_HOMEPAGE", "COUNT_FINISHED"})
            k.emplace_back(name, PrefType::Int);
        for (const char* name : {"volumeMain", "volumeEffect"}) k.emplace_back(name, PrefType::Float);
        for (const char* name : {"COME_BACK", "TimeRun", "TimeRunAds", "PlayerName", "USERNAME", "EMAIL", "ACCOUNT_SECRET",
                                 "SERVER_DOMAIN", "SERVER_PROBE"})
            k.emplace_back(name, PrefType::String);
        return k;
    }();
    return keys;
}

// gtest creates a new fixture object for each test, so no value carries over. TearDown clears the
// current store before the member is destroyed, otherwise the global setting would point at a dead
// object.
class Keys : public ::testing::Test {
protected:
    void SetUp() override { kv::PrefsStore::setCurrent(&store); }
    void TearDown() override { kv::PrefsStore::setCurrent(nullptr); }
    kv::PrefsStore store;
};

// Three checks together make the two lists equal: the registry has no repeats, the counts match,
// and each handwritten name is found. A key added to the registry alone passes the lookups but
// fails on the count. A new key therefore has to be entered in both places.
TEST_F(Keys, TheRegistryHoldsExactlyTheStoredKeysWithTheirTypesAndZeroAbsentValues) {
    std::set<std::string> seen;
    // insert reports false in second when the name was already in the set.
    for (const KeyInfo& k : allKeys()) EXPECT_TRUE(seen.insert(std::string(k.name)).second) << "twice: " << k.name;
    EXPECT_EQ(allKeys().size(), storedFormat().size());

    for (const auto& [name, type] : storedFormat()) {
        SCOPED_TRACE(name);
        const KeyInfo* k = findKey(name);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->name, name);
        EXPECT_EQ(k->type, type);
        // The default has to be held as the key's own type, because std::get in the switch throws
        // when asked for a type that the variant does not hold.
        EXPECT_EQ(kv::typeOf(k->absent), type);
        switch (type) {
            case PrefType::Int: EXPECT_EQ(std::get<int>(k->absent), 0); break;
            case PrefType::Float: EXPECT_EQ(std::get<float>(k->absent), 0.f); break;
            case PrefType::String: EXPECT_EQ(std::get<std::string>(k->absent), ""); break;
        }
    }
    EXPECT_EQ(findKey("APP_UPDATE"), nullptr);  // the stored name has two D
    // Lookup is case-sensitive: the registered name is COINS.
    EXPECT_EQ(findKey("coins"), nullptr);
}

// The text inside the constant is what reaches the store, so the odd spellings have to stay as
// they are even if a constant's identifier is tidied.
TEST_F(Keys, ConstantsCarryTheStoredNames) {
    EXPECT_EQ(keys::APP_UPDDATE.name, "APP_UPDDATE");
    EXPECT_EQ(keys::CHOOSED_CHARACTER.name, "CHOOSED_CHARACTER");
    EXPECT_EQ(keys::RHINOFR_STATS.name, "RHINOFR_STATS");
    EXPECT_EQ(keys::RHINOGLOOM_STATS.name, "RHINOGLOOM_STATS");
    EXPECT_EQ(keys::volumeMain.name, "volumeMain");
    EXPECT_EQ(keys::TimeRunAds.name, "TimeRunAds");
}

// A family builds a name from any number, in range or not, and the registry decides whether that
// key is known. Robot levels are registered for 1 to 3 and stickers for 9 to 17, so 0, 4, 8 and 18
// still give well-formed names that findKey does not know.
TEST_F(Keys, FamiliesBuildTheNamesOfTheirMembers) {
    struct Member {
        IntKey key;
        const char* name;
        bool registered;
    };
    const Member members[] = {
        {keys::RobotLevel(1), "Robot1Level", true},
        {keys::RobotLevel(3), "Robot3Level", true},
        {keys::RobotLevel(0), "Robot0Level", false},
        {keys::RobotLevel(4), "Robot4Level", false},
        {keys::UnlockedSticker(9), "UnlockedSticker9", true},
        {keys::UnlockedSticker(17), "UnlockedSticker17", true},
        {keys::UnlockedSticker(8), "UnlockedSticker8", false},
        {keys::UnlockedSticker(18), "UnlockedSticker18", false},
        {keys::ShowNotifSmallEnemy(1), "SHOW_NOTIF_SMALL_ENEMY_1", true},
        {keys::ShowNotifSmallEnemy(6), "SHOW_NOTIF_SMALL_ENEMY_6", true},
        {keys::ShowNotifSmallEnemy(7), "SHOW_NOTIF_SMALL_ENEMY_7", false},
        {keys::ShowNotifEnemyRobo(2), "SHOW_NOTIF_ENEMY_ROBO_2", true},
        {keys::ShowNotifEnemyRobo(-1), "SHOW_NOTIF_ENEMY_ROBO_-1", false},
    };
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.key.name, m.name);
        EXPECT_EQ(findKey(m.name) != nullptr, m.registered);
        // Reading works for unregistered members too and gives 0, so a wrong index does not show
        // up as an error on reading.
        EXPECT_EQ(get(m.key), 0);
    }
    // A member outside the family is still a key of its own, not an alias of another.
    set(keys::RobotLevel(4), 2);
    // Index 4 must not be clamped to the last robot: the 2 lands under Robot4Level and Robot3Level
    // still reads 0.
    EXPECT_EQ(store.getInt("Robot4Level"), 2);
    EXPECT_EQ(get(keys::Robot3Level), 0);
    // Compares addresses, not characters: both calls must hand out the same stored text, not a
    // fresh copy.
    EXPECT_EQ(keys::RobotLevel(4).name.data(), keys::RobotLevel(4).name.data());  // built once
}

TEST_F(Keys, TypedAccessGoesToTheCurrentStore) {
    // An absent key reads as zero or as empty text, so has() is what tells it apart from a stored
    // zero. The reads that follow do not need the key to exist.
    EXPECT_FALSE(has(keys::COINS));
    EXPECT_EQ(get(keys::COINS), 0);
    EXPECT_EQ(get(keys::volumeMain), 0.f);
    EXPECT_EQ(get(keys::COME_BACK), "");

    set(keys::COINS, 250);
    set(keys::volumeEffect, -20.f);
    set(keys::COME_BACK, "Normal");
    // Read back by raw name from the fixture's store, which shows that the typed calls reached
    // that store under the saved names.
    EXPECT_EQ(store.getInt("COINS"), 250);
    EXPECT_EQ(store.getFloat("volumeEffect"), -20.f);
    EXPECT_EQ(store.getString("COME_BACK"), "Normal");
    EXPECT_TRUE(has(keys::COINS) && has(keys::volumeEffect) && has(keys::COME_BACK));

    // The counter was never set, so counting starts from the absent value 0 and three steps give
    // 3.
    for (int i = 0; i < 3; ++i) increment(keys::COUNT_PLAY_BUTTON);
    EXPECT_EQ(get(keys::COUNT_PLAY_BUTTON), 3);
    set(keys::COUNT_FINISHED, std::numeric_limits<int>::max());
    // At the largest int the counter stays put. Adding one would overflow a signed int, which is
    // undefined behaviour.
    increment(keys::COUNT_FINISHED);
    EXPECT_EQ(get(keys::COUNT_FINISHED), std::numeric_limits<int>::max());

    // Written as another type by an old build: the typed read sees the absent value.
    store.setString("BEST_DISTANCE", "120");
    // The stored text "120" is not converted to the number 120.
    EXPECT_EQ(get(keys::BEST_DISTANCE), 0);

    remove(keys::COINS);
    remove(keys::volumeEffect);
    remove(keys::COME_BACK);
    EXPECT_FALSE(has(keys::COINS) || has(keys::volumeEffect) || has(keys::COME_BACK));
}

// Turns the question whether a call to set compiles into a true or false value, so forbidden
// conversions can be tested without breaking the build. Plain C++ would let a float pass as an int
// and cut 1.5 to 1, which is what the refusals below rule out.
template <class K, class V>
concept Settable = requires(K k, V v) { korvane::set(k, v); };
static_assert(Settable<IntKey, int>);
static_assert(!Settable<IntKey, float>, "a float must not be cut into an int key");
static_assert(!Settable<IntKey, double>);
static_assert(!Settable<StringKey, int>);
static_assert(Settable<FloatKey, float>);
static_assert(Settable<StringKey, const char*>);

TEST_F(Keys, SetFromTextWritesTheKeyWithTheRegistryType) {
    struct Ok {
        const char* name;
        const char* text;
        kv::PrefValue stored;
    };
    // The accepted edges: a leading plus or minus, the largest 32-bit int, exponent notation for
    // floats, and text with spaces, an equals sign or quotes kept as it is. Empty text is a valid
    // value for a string key, though number keys refuse it.
    const Ok cases[] = {
        {"COINS", "1500", 1500},
        {"LAST_LEVEL", "-3", -3},
        {"FIRST_LEVEL", "+10", 10},
        {"Robot2Level", "2147483647", 2147483647},
        {"volumeMain", "-80", -80.f},
        {"volumeEffect", "0.25", 0.25f},
        {"volumeEffect", "1e-3", 1e-3f},
        {"COME_BACK", "BuyBack", std::string("BuyBack")},
        {"PlayerName", "Rade = Rodu; 'x'", std::string("Rade = Rodu; 'x'")},
        {"TimeRun", "", std::string("")},
        {"USERNAME", "123", std::string("123")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.text);
        std::string error;
        ASSERT_TRUE(setFromText(c.name, c.text, error)) << error;
        EXPECT_TRUE(error.empty());
        // Looks at the raw entries because a typed get would hide a wrongly typed value by
        // returning the absent one.
        auto entries = store.entries();
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.key == c.name; });
        ASSERT_NE(it, entries.end());
        // The expected value carries its type, so "123" for USERNAME has to be stored as a string,
        // not as a number.
        EXPECT_EQ(it->value, c.stored);
    }
}

TEST_F(Keys, SetFromTextRefusesUnknownKeysAndBadNumbersAndWritesNothing) {
    struct Bad {
        const char* name;
        const char* text;
        std::vector<std::string> mentioned;  // the error names these
    };
    // The whole text must be one number of the key's type. Leading spaces, trailing letters, a
    // fraction or hex for an int, doubled signs and values out of range are all refused. Float
    // keys also refuse nan and inf, and 1e99 lies beyond the largest float, about 3.4e38.
    const Bad cases[] = {
        {"COINZ", "5", {"COINZ"}},
        {"APP_UPDATE", "1", {"APP_UPDATE"}},
        {"", "1", {"\"\""}},
        {"COINS", "abc", {"COINS", "abc"}},
        {"COINS", "12abc", {"COINS", "12abc"}},
        {"COINS", "", {"COINS", "\"\""}},
        {"COINS", " 12", {"COINS", " 12"}},
        {"COINS", "1.5", {"COINS", "1.5"}},
        {"COINS", "99999999999", {"COINS", "99999999999"}},
        {"COINS", "+-3", {"COINS", "+-3"}},
        {"COINS", "0x10", {"COINS", "0x10"}},
        {"volumeMain", "loud", {"volumeMain", "loud"}},
        {"volumeMain", "nan", {"volumeMain", "nan"}},
        {"volumeMain", "inf", {"volumeMain", "inf"}},
        {"volumeMain", "1e99", {"volumeMain", "1e99"}},
        {"volumeMain", "0.5dB", {"volumeMain", "0.5dB"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.text);
        std::string error;
        EXPECT_FALSE(setFromText(c.name, c.text, error));
        // The message must quote both the key and the rejected text, so whoever typed it can see
        // which part was wrong. Empty text appears as a pair of quotes.
        for (const auto& word : c.mentioned) EXPECT_NE(error.find(word), std::string::npos) << error;
    }
    // One check after the loop covers all the cases, since nothing else in this test writes to the
    // store.
    EXPECT_EQ(store.size(), 0u);
}

}  // namespace
}  // namespace korvane
