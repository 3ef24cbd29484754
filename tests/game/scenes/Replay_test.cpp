#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/Keys.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/GroundManager.hpp"
#include "platform/core/Engine.hpp"

using namespace korvane;

namespace {

struct ReplayCase {
    int quality;
    float dt;
};

// The tiles a seeded, piloted run lays, in order, up to the robot's first death. Only the tile choice draws from the run's own
// generator, so this is the track the player meets.
std::vector<std::string> trackOf(const ReplayCase& c) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("korvane-replay-" + std::to_string(::getpid()) + "-" + std::to_string(c.quality));
    std::filesystem::remove_all(dir);
    Options o;
    o.headless = true;
    o.seed = 11;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.sets = {{"Graphic", std::to_string(c.quality)}, {"CURRENT_LEVEL", "12"}, {"COME_BACK", "BuyBack"}};
    // A returning player: every enemy has been introduced, so no panel slows these runs down.
    for (const KeyInfo& k : allKeys())
        if (k.name.starts_with("SHOW_NOTIF_")) o.sets.emplace_back(std::string(k.name), "3");
    std::vector<std::string> track;
    {
        Game game(o);
        std::string error;
        EXPECT_TRUE(game.setUp(error)) << error;
        // The pilot does not fight yet, and nothing enemies draw touches the tiles' generator.
        if (auto* spawner = game.engine().findComponent<EnemySpawn>()) spawner->enabled = false;
        float laidTo = 0;
        for (float t = 0; t < 40 && track.size() < 14; t += c.dt) {
            game.step(c.dt);
            if (auto* robot = game.engine().findComponent<PlayerMotor>(); robot && robot->died) break;
            auto* ground = game.engine().findComponent<GroundManager>();
            if (!ground || ground->spawnZ == laidTo || ground->activeTiles.empty()) continue;
            laidTo = ground->spawnZ;
            if (auto* tile = ground->activeTiles.back().get()) track.push_back(tile->name);
        }
    }
    std::filesystem::remove_all(dir);
    return track;
}

}  // namespace

// Dust, bursts, shakes and sound pitches draw as often as the quality level and the frame time
// make them; none of that may change which tiles a seed lays.
TEST(Replay, ASeedLaysTheSameTrackAtEveryQualityAndFrameTime) {
    const std::vector<std::string> reference = trackOf({0, 1.0f / 60});
    ASSERT_GE(reference.size(), 10u) << "the pilot should get well past the opening tiles";
    for (ReplayCase c : {ReplayCase{2, 1.0f / 60}, ReplayCase{1, 1.0f / 30}, ReplayCase{0, 1.0f / 120}}) {
        std::vector<std::string> track = trackOf(c);
        track.resize(std::min(track.size(), reference.size()));
        EXPECT_EQ(track, std::vector<std::string>(reference.begin(), reference.begin() + long(track.size())))
            << "quality " << c.quality << " dt " << c.dt;
        EXPECT_GE(track.size(), 10u) << "quality " << c.quality << " dt " << c.dt;
    }
}
