// The random chest beside the game-over panel.
#include <gtest/gtest.h>

#include "game/meta/Rendom.hpp"
#include "platform/core/Random.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

// Opens the chest 3000 times in the run scene and checks that each opening raises one stored prize
// by the amount the chest reports and leaves the other two alone. The lowest and highest amounts
// are collected per prize and compared with the range ends afterwards.
TEST(RandomChest, PaysOneOrTwoBoostsOrThundersOrUpTo499BatteryAndShowsWhat) {
    MenuFixture f;
    set(keys::PlayTutorial, 2);
    f.open(kRunScene);
    // The chest is inactive when the scene opens, so an ordinary search would miss it.
    Rendom* chest = f.engine->findComponentIncludingInactive<Rendom>();
    ASSERT_NE(chest, nullptr);
    chest->gameObject().setActive(true);
    f.frames(1);
    // The fixed seed makes every run draw the same amounts, so reaching the range ends does not
    // depend on luck.
    kv::Random::seed(3);
    int lowest[3] = {1000, 1000, 1000}, highest[3] = {0, 0, 0};
    const IntKey prizes[3] = {keys::Boost, keys::Thunder, keys::COINS};
    for (int n = 0; n < 3000; ++n) {
        const int before[3] = {get(prizes[0]), get(prizes[1]), get(prizes[2])};
        chest->OpenChest();
        const int i = chest->i;
        ASSERT_TRUE(i >= 0 && i <= 2);
        lowest[i] = std::min(lowest[i], chest->j), highest[i] = std::max(highest[i], chest->j);
        for (int k = 0; k < 3; ++k) ASSERT_EQ(get(prizes[k]) - before[k], k == i ? chest->j : 0);
    }
    EXPECT_EQ(lowest[0], 1);
    EXPECT_EQ(highest[0], 2);
    EXPECT_EQ(highest[1], 2);
    EXPECT_EQ(lowest[2], 1);
    EXPECT_EQ(highest[2], 499);
    EXPECT_FALSE(chest->Button[0]->activeSelf());
    EXPECT_TRUE(chest->Button[1]->activeSelf());
    EXPECT_EQ(chest->text->getComponent<kv::Text>()->text,
              "You Got " + std::to_string(chest->j) + " " + chest->Des[size_t(chest->i)]);
}

}  // namespace
}  // namespace korvane::testing
