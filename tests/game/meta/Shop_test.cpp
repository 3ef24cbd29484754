// The boost shop on the real menu, and what it sells showing on the run's buttons.
#include <gtest/gtest.h>

#include "game/meta/Boostbuy.hpp"
#include "game/meta/OwnedCountButton.hpp"
#include "game/meta/Roster.hpp"
#include "platform/ui/Text.hpp"
#include "game/common/SceneRefs.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

Boostbuy& openShop(MenuFixture& f) {
    f.open();
    EXPECT_TRUE(f.press("openShop"));
    f.frames(1);
    return *f.engine->findComponent<Boostbuy>();
}

TEST(Shop, ABalanceEqualToThePriceBuysAndOneBelowClosesTheShop) {
    struct Case {
        const char* operation;
        IntKey key;
        int price;
    } cases[] = {{"Buy", keys::Boost, 700},   {"BuyWing", keys::Wing, 700}, {"BuyThunder", keys::Thunder, 500},
                 {"BuyRain", keys::Rain, 500}, {"Buymoon", keys::Moon, 500}};
    for (const Case& c : cases) {
        MenuFixture f;
        set(keys::COINS, c.price);
        set(c.key, 2);
        Boostbuy& shop = openShop(f);
        ASSERT_TRUE(f.press(c.operation)) << c.operation;
        EXPECT_EQ(get(keys::COINS), 0) << c.operation;
        EXPECT_EQ(get(c.key), 3) << c.operation;
        f.frames(1);
        EXPECT_EQ(korvane::textOf(shop.coin), "0");
        EXPECT_TRUE(shop.gameObject().activeSelf());

        set(keys::COINS, c.price - 1);
        ASSERT_TRUE(f.press(c.operation));
        EXPECT_EQ(get(keys::COINS), c.price - 1) << c.operation;
        EXPECT_EQ(get(c.key), 3) << c.operation;
        EXPECT_FALSE(shop.gameObject().activeSelf()) << c.operation;
    }
}

TEST(Shop, ShowsTheCountsAndPicturesOnlyRobotsOtherThanTheChosenOne) {
    struct Case {
        int chosen;
        bool char1, char2;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        MenuFixture f;
        set(keys::CHOOSED_CHARACTER, c.chosen);
        set(keys::Thunder, 4);
        set(keys::Moon, 12);
        Boostbuy& shop = openShop(f);
        EXPECT_EQ(shop.Char1->activeSelf(), c.char1) << c.chosen;
        EXPECT_EQ(shop.Char2->activeSelf(), c.char2) << c.chosen;
        // Each picture names the robot it stands for, and the one kept is never the one ridden.
        for (const auto& [picture, robot] : {std::pair{shop.Char1.get(), 1}, std::pair{shop.Char2.get(), 2}}) {
            const kv::GameObject* name = picture->findChild("Name");
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->getComponent<kv::Text>()->text, roster::kRobots[size_t(robot)].name);
            if (picture->activeSelf()) EXPECT_NE(robot, c.chosen);
        }
        EXPECT_EQ(korvane::textOf(shop.Thunder), "4");
        EXPECT_EQ(korvane::textOf(shop.Moon), "12");
        EXPECT_EQ(korvane::textOf(shop.boost), "0");
    }
}

TEST(Shop, WhatIsBoughtShowsOnTheRunsButtons) {
    MenuFixture f;
    set(keys::COINS, 1900);
    set(keys::PlayTutorial, 2);
    openShop(f);
    ASSERT_TRUE(f.press("Buy"));
    ASSERT_TRUE(f.press("BuyWing"));
    ASSERT_TRUE(f.press("BuyThunder"));
    EXPECT_EQ(get(keys::COINS), 0);
    f.engine->loadScene("GamePlay");
    ASSERT_TRUE(f.runUntilScene("GamePlay"));
    f.frames(2);
    auto* boost = f.engine->findComponent<Check>();
    auto* wing = f.engine->findComponent<checkwing>();
    auto* thunder = f.engine->findComponent<Thunder>();
    ASSERT_TRUE(boost && wing && thunder);
    EXPECT_EQ(korvane::textOf(boost->boost), "1");
    EXPECT_EQ(korvane::textOf(wing->boost), "1");
    for (OwnedCountButton* b : {(OwnedCountButton*)boost, (OwnedCountButton*)wing, (OwnedCountButton*)thunder})
        EXPECT_TRUE(b->gameObject().getComponent<kv::Button>()->isInteractable());
}

}  // namespace
}  // namespace korvane::testing
