// A short soak: the pilot plays and a seeded monkey presses whatever the run offers on top. Built
// with the sanitizers, a use after free, an overflow or a leak anywhere on those paths fails here;
// scripts/soak.sh runs the long form over ten seeds.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Game.hpp"
#include "platform/prefs/PrefsStore.hpp"

using namespace korvane;

TEST(Soak, TenThousandFramesOfPilotAndMonkeyStayMovingAndLeaveTheirStoreReadable) {
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.seed = 15;
    o.monkey = 15;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.scene = "GamePlay";
    std::vector<kv::PrefEntry> written;
    {
        Game game(o);
        std::string error;
        ASSERT_TRUE(game.setUp(error)) << error;
        for (int frame = 0; frame < 10'000 && game.stuck().empty() && !game.engine().quitRequested(); ++frame)
            game.step(1.0f / 60);
        EXPECT_EQ(game.stuck(), "");
        EXPECT_EQ(game.framesRun(), 10'000) << "nothing quits a run";
        written = kv::PrefsStore::current().entries();
    }
    ASSERT_FALSE(written.empty());
    kv::PrefsStore reopened(dir / "prefs.sqlite");
    const auto read = reopened.entries();
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].key, written[i].key);
        EXPECT_EQ(read[i].value, written[i].value) << read[i].key;
    }
    std::filesystem::remove_all(dir);
}
