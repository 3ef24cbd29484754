// Every button clicks when pressed, the one that closes its own panel too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "tests/game/scenes/HeadlessGame.hpp"

namespace {
using korvane::testing::HeadlessGame;

korvane::ScriptedAction at(const std::string& press) {
    korvane::ScriptedAction a;
    std::string error;
    EXPECT_TRUE(korvane::InputScript::parse(press, false, a, error)) << error;
    return a;
}

// A panel is opened at frame 5 and the button under test pressed at frame 40, when the opening
// click has long finished: on the frame of the press one more voice must sound than before it.
TEST(ButtonClicks, APressIsHeardEvenWhenItClosesThePanelItIsOn) {
    const struct {
        const char* open;
        const char* press;
    } cases[] = {
        {"openShop", "closeShop"},        {"openChests", "closeChests"},      {"showLeaderboard", "hideLeaderboard"},
        {"levelPageShow", "levelPagelHide"}, {"settingsMenuShow", "CancelSettings"}, {"openShop", "Buy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        HeadlessGame g(3, {{"COINS", "5000"}, {"PlayTutorial", "2"}, {"PlayerName", "Ann"}},
                       {at(std::string(c.open) + "@5"), at(std::string(c.press) + "@40")}, korvane::kMenuScene);
        auto* audio = g.engine().system<kv::AudioSystem>();
        ASSERT_NE(audio, nullptr);
        g.steps(39);
        const size_t before = audio->voiceCount();  // the menu's music
        g.steps(1);
        EXPECT_GT(audio->voiceCount(), before) << "the press made no sound";
    }
}

}  // namespace
