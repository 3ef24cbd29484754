/*
 * Checks that typed preference values written to a PrefsStore read back with the right type and
 * content, first in memory and then through a database file that is closed and reopened. One table
 * of write actions and expected reads drives both runs by way of expectReads. The file tests get a
 * fresh folder from test::TempFolder, and some watch through a second SQLite connection, which
 * sees only what was committed. The last test uses the static Prefs calls, which act on whichever
 * store is current.
 */
#include "platform/prefs/PrefsStore.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "PrefsTestSupport.hpp"
#include "platform/prefs/Prefs.hpp"

namespace kv {
namespace {

using namespace std::string_literals;
using test::Observer;

// One row of the table: write acts on a key it is given, and the other fields say what reads of
// that key must give. A read of the wrong type is expected to give the absent marker, so the "int"
// row holds 42, kNoFloat and kNoString.
struct ValueCase {
    const char* what;
    std::function<void(PrefsStore&, std::string_view)> write;
    std::optional<PrefType> type;  // nullopt: the key ends up absent
    int asInt;                      // what each read gives with the absent markers below
    float asFloat;
    std::string asString;
};

// Passed as the default of each read. No row writes these values, so getting one back proves that
// the read found nothing of its type.
constexpr int kNoInt = -777;
constexpr float kNoFloat = -7.5f;
const std::string kNoString = "<absent>";

const std::vector<ValueCase>& valueCases() {
    static const std::vector<ValueCase> cases = {
        {"int", [](PrefsStore& s, std::string_view k) { s.setInt(k, 42); }, PrefType::Int, 42, kNoFloat, kNoString},
        {"negative and extreme ints",
         [](PrefsStore& s, std::string_view k) { s.setInt(k, std::numeric_limits<int>::min()); }, PrefType::Int,
         std::numeric_limits<int>::min(), kNoFloat, kNoString},
        {"float", [](PrefsStore& s, std::string_view k) { s.setFloat(k, 0.1f); }, PrefType::Float, kNoInt, 0.1f,
         kNoString},
        {"negative zero float", [](PrefsStore& s, std::string_view k) { s.setFloat(k, -0.0f); }, PrefType::Float,
         kNoInt, -0.0f, kNoString},
        {"string", [](PrefsStore& s, std::string_view k) { s.setString(k, "Normal"); }, PrefType::String, kNoInt,
         kNoFloat, "Normal"},
        {"digits stay a string", [](PrefsStore& s, std::string_view k) { s.setString(k, "12"); }, PrefType::String,
         kNoInt, kNoFloat, "12"},
        {"empty string is present", [](PrefsStore& s, std::string_view k) { s.setString(k, ""); }, PrefType::String,
         kNoInt, kNoFloat, ""},
        {"text with a zero byte and non-ASCII",
         [](PrefsStore& s, std::string_view k) { s.setString(k, "a\0b\xC3\xA9"s); }, PrefType::String, kNoInt,
         kNoFloat, "a\0b\xC3\xA9"s},
        {"a later write of another type replaces the value",
         [](PrefsStore& s, std::string_view k) {
             // Two writes to one key: afterwards the int read must find nothing, so the older
             // value may not linger beside the new one.
             s.setInt(k, 3);
             s.setString(k, "three");
         },
         PrefType::String, kNoInt, kNoFloat, "three"},
        {"deleted",
         [](PrefsStore& s, std::string_view k) {
             s.setInt(k, 3);
             s.deleteKey(k);
         },
         std::nullopt, kNoInt, kNoFloat, kNoString},
        {"never written", [](PrefsStore&, std::string_view) {}, std::nullopt, kNoInt, kNoFloat, kNoString},
    };
    return cases;
}

// Reads one key in each way the store offers and compares with the row. The marker defaults come
// first, then the reads without a default, for which an expected marker is translated to 0, 0.0 or
// the empty string.
void expectReads(const PrefsStore& s, std::string_view key, const ValueCase& c) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(s.typeOf(key), c.type);
    EXPECT_EQ(s.hasKey(key), c.type.has_value());
    EXPECT_EQ(s.getInt(key, kNoInt), c.asInt);
    // -0.0f == 0.0f is true, so the equality check below would accept a lost sign; comparing the
    // sign bits catches it.
    EXPECT_EQ(std::signbit(s.getFloat(key, kNoFloat)), std::signbit(c.asFloat));
    EXPECT_EQ(s.getFloat(key, kNoFloat), c.asFloat);
    EXPECT_EQ(s.getString(key, kNoString), c.asString);
    // The plain reads: absent and wrong-type values give 0, 0.0 and "".
    EXPECT_EQ(s.getInt(key), c.asInt == kNoInt ? 0 : c.asInt);
    EXPECT_EQ(s.getFloat(key), c.asFloat == kNoFloat ? 0.f : c.asFloat);
    EXPECT_EQ(s.getString(key), c.asString == kNoString ? "" : c.asString);
}

// Gives each row a key of its own, so row 3 is written and read as KEY_3.
std::string keyFor(size_t i) { return "KEY_" + std::to_string(i); }

TEST(PrefsStoreMemory, TypedReadsGiveTheValueOrTheAbsentValueOfTheReadUsed) {
    PrefsStore s;
    EXPECT_FALSE(s.onDisk());
    const auto& cases = valueCases();
    // All rows are written before the first is read, so a write that disturbed another row's key
    // would show up.
    for (size_t i = 0; i < cases.size(); ++i) cases[i].write(s, keyFor(i));
    for (size_t i = 0; i < cases.size(); ++i) expectReads(s, keyFor(i), cases[i]);
}

class PrefsStoreFile : public test::TempFolder {};

TEST_F(PrefsStoreFile, EveryValueComesBackAfterReopening) {
    const auto& cases = valueCases();
    {
        // The inner scope destroys this store before the second one opens the file, so the later
        // reads can only be answered from what was saved.
        PrefsStore s(file());
        ASSERT_TRUE(s.onDisk());
        for (size_t i = 0; i < cases.size(); ++i) cases[i].write(s, keyFor(i));
        // NaN is kept out of the table because it compares unequal to itself, so the EXPECT_EQ in
        // expectReads would fail even on a correct read.
        s.setFloat("NAN", std::nanf(""));
        s.setFloat("INF", -std::numeric_limits<float>::infinity());
    }
    PrefsStore s(file());
    ASSERT_TRUE(s.onDisk());
    for (size_t i = 0; i < cases.size(); ++i) expectReads(s, keyFor(i), cases[i]);
    EXPECT_TRUE(std::isnan(s.getFloat("NAN", 1.f)));
    EXPECT_EQ(s.getFloat("INF"), -std::numeric_limits<float>::infinity());
    // WAL mode is recorded in the database file itself, so a fresh connection reports the mode the
    // store chose.
    EXPECT_EQ(Observer(file()).text("PRAGMA journal_mode;"), "wal");
    // SetUp cleared the log, so a count of zero means that neither opening, writing nor reopening
    // logged a "prefs:" line.
    EXPECT_EQ(prefsLogLines(), 0);
}

TEST_F(PrefsStoreFile, OpenMakesTheMissingFolders) {
    auto deep = dir / "a" / "b" / "prefs.db";
    PrefsStore s(deep);
    EXPECT_TRUE(s.onDisk());
    s.setInt("COINS", 5);
    EXPECT_TRUE(std::filesystem::exists(deep));
}

TEST_F(PrefsStoreFile, DeleteAndDeleteAllReachTheFile) {
    {
        PrefsStore s(file());
        s.setInt("A", 1);
        s.setFloat("B", 2.f);
        s.setString("C", "3");
        s.deleteKey("A");
    }
    {
        PrefsStore s(file());
        // A was deleted just before the first store closed; B and C are left to show that only
        // that key went.
        EXPECT_FALSE(s.hasKey("A"));
        EXPECT_EQ(s.getFloat("B"), 2.f);
        s.deleteAll();
        EXPECT_EQ(s.size(), 0u);
        EXPECT_EQ(s.getString("C"), "");
        s.setInt("AFTER", 9);  // the store goes on working after a reset
    }
    PrefsStore s(file());
    // A size of 1 shows both that the reset reached the file, since B and C are gone, and that the
    // write after it was saved.
    EXPECT_EQ(s.size(), 1u);
    EXPECT_EQ(s.getInt("AFTER"), 9);
}

TEST_F(PrefsStoreFile, OnlyWritesThatChangeSomethingCommit) {
    PrefsStore s(file());
    s.setInt("I", 1);
    // Starts at positive zero so that the later change to -0.0 differs in its bits but not under
    // ==.
    s.setFloat("F", 0.f);
    s.setFloat("N", std::nanf(""));
    s.setString("S", "x");
    Observer other(file());
    // data_version numbers mean something only when compared on the same connection, so one
    // Observer serves the whole test. It is read after the four setup writes, which makes them the
    // baseline.
    const long long version = other.dataVersion();
    const auto writes = s.diskWrites();

    s.setInt("I", 1);
    s.setFloat("F", 0.f);
    s.setFloat("N", std::nanf(""));  // the same stored bits
    s.setString("S", "x");
    s.deleteKey("NEVER_WRITTEN");
    EXPECT_EQ(other.dataVersion(), version);
    EXPECT_EQ(s.diskWrites(), writes);

    // Changes, including the ones an == test would miss.
    struct Change {
        const char* what;
        std::function<void()> write;
    };
    const Change changes[] = {
        {"new int", [&] { s.setInt("I", 2); }},
        {"0.0 to -0.0", [&] { s.setFloat("F", -0.0f); }},
        {"same number, other type", [&] { s.setFloat("I", 2.f); }},
        {"string", [&] { s.setString("S", "y"); }},
        {"delete", [&] { s.deleteKey("S"); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        // Taken anew for each row, so a commit made by an earlier change cannot pass for this one.
        long long before = other.dataVersion();
        c.write();
        EXPECT_NE(other.dataVersion(), before);
    }

    const long long beforeReset = other.dataVersion();
    s.deleteAll();
    EXPECT_NE(other.dataVersion(), beforeReset);
    const long long afterReset = other.dataVersion();
    s.deleteAll();  // nothing left to delete
    EXPECT_EQ(other.dataVersion(), afterReset);
}

TEST_F(PrefsStoreFile, EntriesListEveryKeyWithItsTypeAndValueInKeyOrder) {
    PrefsStore s(file());
    // Written as b, c, a, so a list in order of insertion would fail the checks below.
    s.setString("b", "two");
    s.setInt("c", 3);
    s.setFloat("a", 1.5f);
    auto list = s.entries();
    // An ASSERT, because the lines below index up to list[2] and would read past the end of a
    // shorter list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].key, "a");
    EXPECT_EQ(list[0].type(), PrefType::Float);
    EXPECT_EQ(std::get<float>(list[0].value), 1.5f);
    EXPECT_EQ(list[1].key, "b");
    EXPECT_EQ(list[1].type(), PrefType::String);
    EXPECT_EQ(std::get<std::string>(list[1].value), "two");
    EXPECT_EQ(list[2].key, "c");
    // std::get throws if the variant holds another type, so this also checks the type of the last
    // entry.
    EXPECT_EQ(std::get<int>(list[2].value), 3);
}

TEST_F(PrefsStoreFile, MemoryModeTouchesNoFile) {
    PrefsStore s;
    // open answers false here because no file backs the store, yet the writes and reads below must
    // still work.
    EXPECT_FALSE(s.open(":memory:"));
    s.setInt("A", 1);
    s.flush();
    EXPECT_EQ(s.getInt("A"), 1);
    EXPECT_EQ(s.diskWrites(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // The name is relative, so this looks in the working directory for a file literally called
    // ":memory:".
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
}

TEST_F(PrefsStoreFile, ReopeningAnotherFileForgetsTheFirst) {
    PrefsStore s(file("one.db"));
    s.setInt("A", 1);
    s.open(file("two.db"));
    EXPECT_FALSE(s.hasKey("A"));
    s.setInt("B", 2);
    // Going back to the first file shows that A was saved there and that B went only to the
    // second.
    s.open(file("one.db"));
    EXPECT_EQ(s.getInt("A"), 1);
    EXPECT_FALSE(s.hasKey("B"));
}

TEST(PrefsFacade, ReadsAndWritesTheCurrentStoreAndFallsBackToMemory) {
    {
        PrefsStore mine;
        // Prefs holds no values of its own here: what it writes is read back directly from mine,
        // and the other way round.
        PrefsStore::setCurrent(&mine);
        Prefs::setInt("COINS", 10);
        Prefs::setFloat("volumeMain", -3.f);
        Prefs::setString("COME_BACK", "BuyBack");
        EXPECT_EQ(mine.getInt("COINS"), 10);
        EXPECT_EQ(Prefs::getFloat("volumeMain"), -3.f);
        EXPECT_EQ(Prefs::getString("COME_BACK"), "BuyBack");
        EXPECT_EQ(Prefs::getString("TimeRun", ""), "");
        EXPECT_TRUE(Prefs::hasKey("COINS"));
        Prefs::deleteKey("COINS");
        EXPECT_FALSE(mine.hasKey("COINS"));
        Prefs::deleteAll();
        EXPECT_EQ(mine.size(), 0u);
        // Leaves a value in mine as it is destroyed, so the check after the block can tell the old
        // contents from an empty fallback.
        Prefs::setInt("LEFT", 1);
    }
    // The store went away while current: the game keeps running on an empty in-memory store.
    EXPECT_FALSE(Prefs::hasKey("LEFT"));
    Prefs::setInt("X", 1);
    EXPECT_EQ(Prefs::getInt("X"), 1);
    // Empties the fallback store, so X does not stay behind for later code in the same process.
    Prefs::deleteAll();
}

}  // namespace
}  // namespace kv
