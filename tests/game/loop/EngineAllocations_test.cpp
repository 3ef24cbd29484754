// What the engine does every frame for the game (a button's click, an operation invoked later or
// again and again) allocates nothing once set up, and still runs what it ran, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/ui/Button.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
using namespace kv;

struct Ticker : Component {
    std::vector<int>* log = nullptr;
    void once() { log->push_back(1); }
    void again() { log->push_back(2); }
};

TEST(EngineAllocations, AClickRunsItsHandlersInOrderWithoutAllocating) {
    Engine e;
    Button& b = e.create("Ok").addComponent<Button>();
    std::vector<int> ran;
    ran.reserve(64);
    // Captures too big for a call's own room, as the game's bound operations are.
    const std::array<long, 4> big{1, 2, 3, 4};
    b.onClick.push_back([&ran, big] { ran.push_back(int(big[0])); });
    b.onClick.push_back([&ran, big] { ran.push_back(int(big[1])); });
    const PointerEvent click{};
    b.onPointerClick(click);
    const long before = korvane::allocations::count();
    b.onPointerClick(click);
    b.onPointerClick(click);
    EXPECT_EQ(korvane::allocations::count() - before, 0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 1, 2, 1, 2}));
    ASSERT_EQ(b.onClick.size(), 2u) << "the handlers stay bound";
}

TEST(EngineAllocations, AHandlerBindingDuringItsClickRunsFromTheNextClickAfterTheOthers) {
    Engine e;
    Button& b = e.create("Ok").addComponent<Button>();
    std::vector<int> ran;
    bool bound = false;
    b.onClick.push_back([&] {
        ran.push_back(1);
        if (!std::exchange(bound, true)) b.onClick.push_back([&] { ran.push_back(3); });
    });
    b.onClick.push_back([&] { ran.push_back(2); });
    b.onPointerClick(PointerEvent{});
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "the list as it was at the click";
    ran.clear();
    b.onPointerClick(PointerEvent{});
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(EngineAllocations, InvokedOperationsRunOnTimeWithoutAllocating) {
    Engine e;
    Ticker& t = e.create("Clock").addComponent<Ticker>();
    std::vector<int> log;
    log.reserve(256);
    t.log = &log;
    t.invokeRepeating(&Ticker::again, 0.05f, 0.1f);
    e.frame(0.02f);
    const long before = korvane::allocations::count();
    for (int i = 0; i < 20; ++i) {
        if (i == 3) t.invoke(&Ticker::once, 0.13f);  // due at about 0.21 s
        e.frame(0.02f);
    }
    EXPECT_EQ(korvane::allocations::count() - before, 0);
    // Repeats due at 0.05, 0.15, 0.25, 0.35 (the frames end at 0.42); the single one between.
    EXPECT_EQ(log, (std::vector<int>{2, 2, 1, 2, 2}));
    EXPECT_TRUE(t.isInvoking(&Ticker::again));
    EXPECT_FALSE(t.isInvoking(&Ticker::once));
    t.cancelInvoke(&Ticker::again);
    e.frame(0.2f);
    EXPECT_EQ(log.size(), 5u) << "cancelled";
}

// The log keeps its newest lines, oldest first, and a frame's short line (longer than a string
// holds in place) takes no heap, before the ring is full and after it has wrapped.
TEST(EngineAllocations, TheLogKeepsItsNewestLinesWithoutAllocating) {
    Log::clear();
    const long before = korvane::allocations::count();
    Log::write("Okay Button Clicked");
    EXPECT_EQ(korvane::allocations::count() - before, 0);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines().back(), "Okay Button Clicked");
    std::vector<std::string> written;
    for (int i = 0; i < 2500; ++i) written.push_back(fmt::format("line number {:04}", i));
    const long wrapping = korvane::allocations::count();
    for (const std::string& l : written) Log::write(l);
    EXPECT_EQ(korvane::allocations::count() - wrapping, 0);
    const auto& kept = Log::lines();
    ASSERT_EQ(kept.size(), 2000u);
    EXPECT_EQ(kept.front(), "line number 0500");
    EXPECT_EQ(kept.back(), "line number 2499");
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), written.end() - 2000));
    EXPECT_TRUE(Log::contains("number 0500"));
    EXPECT_FALSE(Log::contains("number 0499")) << "the oldest went";
    // A line longer than a slot's room still goes in whole.
    const std::string longLine(300, 'x');
    Log::write(longLine);
    EXPECT_EQ(Log::lines().back(), longLine);
    EXPECT_EQ(Log::lines().front(), "line number 0501");
    Log::clear();
    EXPECT_TRUE(Log::lines().empty());
}

// A key written for the first time (an introduction seen) takes one of the entries the store
// made ahead, so it allocates nothing; it reads back, lists and survives a reopening as any other.
TEST(EngineAllocations, APrefsKeyWrittenForTheFirstTimeAllocatesNothing) {
    const auto file = std::filesystem::temp_directory_path() / ("korvane-prefs-room-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(file);
    {
        PrefsStore store(file);
        const long before = korvane::allocations::count();
        store.setInt("SHOW_NOTIF_SMALL_ENEMY_1", 3);
        store.setFloat("BEST_DISTANCE", 12.5f);
        EXPECT_EQ(korvane::allocations::count() - before, 0);
        EXPECT_EQ(store.getInt("SHOW_NOTIF_SMALL_ENEMY_1"), 3);
        EXPECT_FLOAT_EQ(store.getFloat("BEST_DISTANCE"), 12.5f);
        EXPECT_EQ(store.size(), 2u);
        // Past the room made ahead, and with a key longer than its room, it still writes.
        for (int i = 0; i < 40; ++i) store.setInt("KEY_" + std::string(60, 'x') + std::to_string(i), i);
        EXPECT_EQ(store.size(), 42u);
        EXPECT_EQ(store.getInt("KEY_" + std::string(60, 'x') + "39"), 39);
    }
    PrefsStore again(file);
    EXPECT_EQ(again.getInt("SHOW_NOTIF_SMALL_ENEMY_1"), 3);
    EXPECT_FLOAT_EQ(again.getFloat("BEST_DISTANCE"), 12.5f);
    EXPECT_EQ(again.size(), 42u);
    const std::vector<PrefEntry> entries = again.entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().key, "BEST_DISTANCE");
    again.close();
    std::filesystem::remove(file);
}

}  // namespace
