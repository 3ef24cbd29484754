#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/gameplay/TrackTiles.hpp"
#include "game/state/Keys.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/core/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UiRect.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

using namespace korvane;

namespace {

// What the player sees of the run: the real scene's camera and user interface at one screen
// size, on the track alone (no enemy or introduction comes in front), with the run's own W presses.
struct RunView : korvane::testing::HeadlessGame {
    RunView(glm::ivec2 screen, int level, std::vector<ScriptedAction> presses)
        : HeadlessGame(3, sized(screen, level), std::move(presses)) {
        frames(1);  // the spawner starts, then stays idle
        if (auto* spawner = engine().findComponent<EnemySpawn>()) spawner->enabled = false;
    }
    ~RunView() { kv::Screen::width = 1280, kv::Screen::height = 720; }

    static std::vector<std::pair<std::string, std::string>> sized(glm::ivec2 screen, int level) {
        kv::Screen::width = screen.x;
        kv::Screen::height = screen.y;
        std::vector<std::pair<std::string, std::string>> sets = {{"COME_BACK", "BuyBack"},
                                                                 {"CURRENT_LEVEL", std::to_string(level)}};
        for (const KeyInfo& k : allKeys())
            if (k.name.starts_with("SHOW_NOTIF_")) sets.emplace_back(std::string(k.name), "3");
        return sets;
    }
    PlayerMotor& robot() { return *engine().findComponentIncludingInactive<PlayerMotor>(); }

    // Screen pixels with y counted from the top, as a player reads a screen.
    glm::vec3 seen(glm::vec3 world) const {
        const glm::vec3 p = kv::Camera::main()->worldToScreenPoint(world);
        return {p.x, float(kv::Screen::height) - p.y, p.z};
    }
    bool onScreen(glm::vec3 world) const {
        const glm::vec3 p = seen(world);
        return p.z > 0 && p.x >= 0 && p.x <= float(kv::Screen::width) && p.y >= 0 && p.y <= float(kv::Screen::height);
    }
    // The lane's middle and both edges for the next three seconds at the robot's speed: where
    // the next jump has to be chosen.
    std::string roadAheadOffScreen() {
        const glm::vec3 at = robot().transform().position();
        for (float ahead = 0; ahead <= 3.0f * robot().speed; ahead += 1.0f)
            for (float x : {-track::kTrackWidth / 2, 0.0f, track::kTrackWidth / 2})
                if (!onScreen({x, track::kGroundTop, at.z + ahead}))
                    return "the track " + std::to_string(ahead) + " ahead at x " + std::to_string(x) + " is off screen (y " +
                           std::to_string(seen({x, track::kGroundTop, at.z + ahead}).y) + ")";
        return {};
    }
    float bannerBottom() const {
        const kv::ScreenRect banner = GameManager::instance->levelNotification->getComponent<kv::UiRect>()->screenRect();
        return float(kv::Screen::height) - banner.min.y;
    }
    // The robot's feet and head (its mover is 2 tall around its position).
    glm::vec2 robotTopAndBottom() {
        const glm::vec3 at = robot().transform().position();
        return {seen(at + glm::vec3(0, 1, 0)).y, seen(at - glm::vec3(0, 1, 0)).y};
    }
};

const glm::ivec2 kScreens[] = {{1280, 720}, {800, 480}};

std::vector<ScriptedAction> pressesOfW(int from, int to, int every) {
    std::vector<ScriptedAction> out;
    for (int f = from; f <= to; f += every) out.push_back({"W", f, f});
    return out;
}

}  // namespace

// Running on the ground: the robot low in the middle, the road ahead above it, and the level's
// banner over the sky rather than over where the track meets it.
TEST(RunView, TheRobotRunsInTheLowerThirdUnderTheRoadAheadAndTheBannerClearsTheHorizon) {
    for (glm::ivec2 screen : kScreens) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        RunView v(screen, 3, {});
        ASSERT_EQ(GameManager::instance->dificultLevel, 3);
        v.frames(120);  // the view's opening widening has settled
        ASSERT_TRUE(v.robot().controller->isGrounded());
        const float h = float(screen.y);
        const glm::vec2 robot = v.robotTopAndBottom();
        EXPECT_GT((robot.x + robot.y) / 2, 2 * h / 3) << "the robot's middle in the lower third";
        EXPECT_LT(robot.y, h) << "its feet on screen";
        EXPECT_GT(robot.y - robot.x, h / 12) << "big enough to read";
        EXPECT_EQ(v.roadAheadOffScreen(), "");
        // Where the track fades into the distance, against the banner's lower edge.
        const float bannerBottom = v.bannerBottom();
        const glm::vec3 far = {0, track::kGroundTop, v.robot().transform().position().z + 300};
        EXPECT_GT(v.seen(far).y, bannerBottom + 4) << "horizon at " << v.seen(far).y;
    }
}

// In the air the view rises with the robot; the next three seconds of track must stay on screen
// all the way up and down, or the landing is a guess, and the robot must stay clear of the banner.
TEST(RunView, TheRoadAheadStaysInViewInADoubleJumpAndInFlight) {
    const struct {
        const char* what;
        int level;
        std::vector<ScriptedAction> presses;
        int frames;
        float reaches;  // the least top height, so the case is the flight it names
        float ceiling = 1e9f;  // the most
    } cases[] = {
        {"a double jump", 6, {{"W", 60, 60}, {"W", 80, 80}}, 150, 4},
        {"limited flight", 12, pressesOfW(60, 200, 12), 260, 4},
        {"free flight", 22, pressesOfW(60, 330, 9), 400, 15},
        // Up to some 37, where the view stops climbing (a 40 high camera): the widest view holds
        // the track right under the robot there too. Before, it left the screen from about 21 up.
        {"free flight to the view's top", 22, pressesOfW(60, 590, 6), 620, 36},
        // Flapping on past there, the robot holds its height: before, the track under it left
        // the screen from about 38 up.
        {"free flight held at the ceiling", 22, pressesOfW(60, 1000, 6), 1040, 36.9f, 37.0f},
    };
    for (const auto& c : cases)
        for (glm::ivec2 screen : kScreens) {
            SCOPED_TRACE(::testing::Message() << c.what << " at " << screen.x << "x" << screen.y);
            RunView v(screen, c.level, c.presses);
            ASSERT_EQ(GameManager::instance->dificultLevel, c.level);
            v.steps(59);
            float highest = 0;
            int airborne = 0;
            for (int f = 60; f < c.frames && !v.robot().died; ++f) {
                v.steps(1);
                if (v.robot().controller->isGrounded()) continue;
                ++airborne;
                highest = std::max(highest, v.robot().transform().position().y);
                const std::string off = v.roadAheadOffScreen();
                ASSERT_EQ(off, "") << "frame " << f << ", robot at y " << v.robot().transform().position().y;
                const glm::vec2 robot = v.robotTopAndBottom();
                ASSERT_GT(robot.x, v.bannerBottom()) << "frame " << f << ": the robot's head goes under the banner";
            }
            EXPECT_FALSE(v.robot().died);
            EXPECT_GT(airborne, 40);
            EXPECT_GT(highest, c.reaches);
            EXPECT_LE(highest, c.ceiling);
        }
}
