// The roster on the real menu scene: unlocks, free unlocks, upgrades and the select button.
#include <gtest/gtest.h>

#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

using R = SelectCharacter;

// The tests store coins, levels or a game level first, because the roster reads them when the menu
// opens, and then call the roster's methods directly. Each one checks the stored keys together
// with what the page shows: locks, dialogs, prices and the models on the stage. Buying takes two
// steps, buyConfirmation() to ask and BuyIt() to charge, while an upgrade charges in one call and
// then moves parts over the following frames. This helper reaches into the confirmation dialog by
// child index.
kv::GameObject* dialogChild(SelectCharacter& r, size_t i) { return r.uiConfirmation->child(i); }

TEST(Roster, FirstLaunchSelectsRadeRoduAndLocksTheOtherTwo) {
    MenuFixture f;
    f.open();
    SelectCharacter& r = f.roster();
    EXPECT_EQ(get(keys::Robot1Level), 1);
    EXPECT_EQ(r.selectNumberCharacter, 0);
    for (int i : {1, 2}) EXPECT_TRUE(r.addedCharacterList[size_t(i)]->child(R::kLockIcon)->activeSelf()) << i;
    EXPECT_FALSE(r.addedCharacterList[0]->child(R::kLockIcon)->activeSelf());
    EXPECT_FALSE(r.uiConfirmation->activeSelf());
    EXPECT_FALSE(r.uiUnlocked->activeSelf());
    // Only the chosen robot's model stands on the stage.
    EXPECT_TRUE(r.addcharacterDisplay[0]->activeSelf());
    EXPECT_FALSE(r.addcharacterDisplay[1]->activeSelf());
}

TEST(Roster, UnlockPricesAreMetAtExactlyTheBalance) {
    struct Case {
        int robot, coins;
        bool buys;
        int left;
    };
    // Each price is tried at the exact balance and one below it: 30000 buys robot 1 and leaves 0,
    // while 29999 is refused and stays untouched.
    for (Case c : {Case{1, 30000, true, 0}, Case{1, 29999, false, 29999}, Case{2, 45000, true, 0},
                   Case{2, 44999, false, 44999}}) {
        MenuFixture f;
        set(keys::COINS, c.coins);
        f.open();
        SelectCharacter& r = f.roster();
        r.selectCharacter(c.robot);
        // This only fills the dialog; no coins move before BuyIt().
        r.buyConfirmation();
        const std::string message = MenuFixture::textOf(dialogChild(r, R::kMessage));
        if (c.buys) {
            EXPECT_EQ(message, "Your Battery is " + std::to_string(c.coins) + ". Do you want continue with buying " +
                                   (c.robot == 1 ? "Ruduv Fire" : "Ruduv Gloom") + "?");
        } else {
            EXPECT_EQ(message, "Sorry, your Battery is not enough.");
        }
        // Also called after a refusal, where it has to leave the balance as it was.
        r.BuyIt();
        r.BuyIt();  // a second press never charges twice
        EXPECT_EQ(get(keys::COINS), c.left) << c.robot << " " << c.coins;
        const IntKey flag = c.robot == 1 ? keys::RHINOFR_STATS : keys::RHINOGLOOM_STATS;
        EXPECT_EQ(get(flag), c.buys ? 1 : 0);
        // Level keys count robots from 1 and the roster from 0, so roster entry 1 is stored under
        // robot 2. A bought robot starts at level 1.
        EXPECT_EQ(get(keys::RobotLevel(c.robot + 1)), c.buys ? 1 : 0);
        if (c.buys) {
            EXPECT_TRUE(r.uiUnlocked->activeSelf());
            EXPECT_EQ(MenuFixture::textOf(r.uiUnlocked->child(R::kUnlockedMessage)),
                      c.robot == 1 ? "Unlocked Revi Rozu!" : "Unlocked Vaze Dudi!");
        }
    }
}

TEST(Roster, FreeUnlocksAtLevelsFifteenAndTwentyFive) {
    struct Case {
        int level;
        bool revi, vaze;
        const char* dialog;
    };
    // The cases stand just before and on each threshold. At 25 both robots unlock in the same
    // start, and the dialog and the selection show the later one.
    for (Case c : {Case{14, false, false, ""}, Case{15, true, false, "Unlocked Revi Rozu!"},
                   Case{24, true, false, "Unlocked Revi Rozu!"}, Case{25, true, true, "Unlocked Vaze Dudi!"}}) {
        MenuFixture f;
        set(keys::CURRENT_LEVEL, c.level);
        f.open();
        SelectCharacter& r = f.roster();
        EXPECT_EQ(get(keys::RHINOFR_STATS), c.revi ? 1 : 0) << c.level;
        EXPECT_EQ(get(keys::RHINOGLOOM_STATS), c.vaze ? 1 : 0) << c.level;
        // The balance was never set, so it staying at 0 shows that these unlocks cost nothing.
        EXPECT_EQ(get(keys::COINS), 0);
        EXPECT_EQ(r.uiUnlocked->activeSelf(), c.revi) << c.level;
        if (c.revi) {
            EXPECT_EQ(MenuFixture::textOf(r.uiUnlocked->child(R::kUnlockedMessage)), c.dialog);
            EXPECT_EQ(r.selectNumberCharacter, c.vaze ? 2 : 1);
            EXPECT_TRUE(f.pages().characterShow);  // the character page comes to the front
        }
    }
    // After both, closing the dialog takes down Vaze Dudi's lock only; Revi Rozu's goes at the next start.
    MenuFixture f;
    set(keys::CURRENT_LEVEL, 25);
    f.open();
    f.roster().hideUiUnlocked();
    EXPECT_FALSE(f.roster().characterDetail[2]->child(R::kDetailLock)->activeSelf());
    EXPECT_TRUE(f.roster().characterDetail[1]->child(R::kDetailLock)->activeSelf());
}

TEST(Roster, UpgradesChargeAtLeastThePriceAndShowTheNextStep) {
    MenuFixture f;
    set(keys::COINS, 1000);
    f.open();
    SelectCharacter& r = f.roster();
    kv::GameObject* panel = r.upgradePanel(0);
    // UpgradeCharacter() counts robots from 1 and upgradePanel() from 0, so this call belongs to
    // panel 0.
    r.UpgradeCharacter(1);
    EXPECT_EQ(get(keys::COINS), 0);
    EXPECT_EQ(get(keys::Robot1Level), 2);
    // The panel is already one step ahead: at level 2 it shows the price of level 3.
    EXPECT_EQ(MenuFixture::textOf(panel->child(R::kPrice)), "1500");
    EXPECT_EQ(MenuFixture::textOf(panel->child(R::kDescription)), "- Upgrade Rade Rodu To level 3\n- Damage point : 80 ");
    EXPECT_TRUE(r.Level2Upgrade);

    set(keys::COINS, 1499);
    // One coin short of 1500: the balance and the level stay, and the dialog opens instead.
    r.UpgradeCharacter(1);
    EXPECT_EQ(get(keys::COINS), 1499);
    EXPECT_EQ(get(keys::Robot1Level), 2);
    EXPECT_TRUE(r.uiConfirmation->activeSelf());
    // A search that may match only at position 0 is a test for how the text begins; the rest of
    // the message is left open.
    EXPECT_EQ(MenuFixture::textOf(dialogChild(r, R::kMessage)).rfind("Your Battery is 1499", 0), 0u);

    set(keys::COINS, 1500);
    r.UpgradeCharacter(1);
    EXPECT_EQ(get(keys::COINS), 0);
    EXPECT_EQ(get(keys::Robot1Level), 3);
    EXPECT_EQ(MenuFixture::textOf(panel->child(R::kDescription)), "Rade Rodu is Fully Upgraded !!");
    EXPECT_FALSE(panel->child(R::kBuy)->activeSelf());
    EXPECT_FALSE(panel->child(R::kPrice)->activeSelf());
    // A finished or a locked robot is not upgraded, and nothing is charged.
    set(keys::COINS, 99999);
    r.UpgradeCharacter(1);
    r.UpgradeCharacter(2);
    EXPECT_EQ(get(keys::COINS), 99999);
    EXPECT_EQ(get(keys::Robot2Level), 0);
}

TEST(Roster, UpgradePartsFlyToTheirMountsOnTheTurningModel) {
    MenuFixture f;
    set(keys::COINS, 2500);
    f.open();
    SelectCharacter& r = f.roster();
    kv::GameObject* model = r.addcharacterDisplay[0].get();
    // The movable parts hang two levels below the display model.
    kv::GameObject* parts = model->child(0)->child(0);
    kv::GameObject* shoulder = parts->child(R::kShoulderPiece);
    // The model turns while the parts fly, so the test measures the gap between part and mount and
    // not a fixed position.
    const float startGap = glm::length(shoulder->transform().position() - parts->child(R::kShoulderMount)->transform().position());
    // Proves that the piece starts away from its mount; otherwise the small gap checked later
    // would show no movement.
    EXPECT_GT(startGap, 1.0f);
    r.UpgradeCharacter(1);
    f.frames(30);
    // The flag drops once the pieces have arrived, here within 30 frames, half a second.
    EXPECT_FALSE(r.Level2Upgrade);
    EXPECT_LT(glm::length(shoulder->transform().position() - parts->child(R::kShoulderMount)->transform().position()), 1e-3f);

    // The second upgrade spends the remaining 1500 of the 2500 coins, which is why the balance
    // ends at 0.
    r.UpgradeCharacter(1);
    f.frames(120);
    EXPECT_FALSE(r.Level3Upgrade);
    EXPECT_TRUE(parts->child(R::kNewRightGun)->activeSelf());
    EXPECT_LT(glm::length(parts->child(R::kNewRightGun)->transform().position() -
                          parts->child(R::kRightGunMount)->transform().position()),
              1e-3f);
    // The old arm guns came off the model and fell away.
    f.frames(200);
    // The old gun is searched for by tag in the whole scene, so null means it was removed and not
    // just taken off the model.
    EXPECT_EQ(f.engine->findWithTag("RobotRightHand"), nullptr);
    EXPECT_EQ(get(keys::COINS), 0);
}

TEST(Roster, SelectingALockedRobotStoresTheChoiceButDoesNotStartARun) {
    MenuFixture f;
    set(keys::PlayTutorial, 2);
    f.open();
    SelectCharacter& r = f.roster();
    r.selectCharacter(1);
    // The choice is stored although the robot is locked, so the stored slot alone does not prove
    // that it can be played.
    EXPECT_EQ(get(keys::CHOOSED_CHARACTER), 1);
    EXPECT_FLOAT_EQ(r.addedCharacterList[1]->child(R::kPortrait)->getComponent<kv::Image>()->color.a, 0.2f);
    r.SelectButton();
    EXPECT_EQ(MenuFixture::textOf(dialogChild(r, R::kMessage)), "Revi Rozu is locked. Unlock this with your Battery!");
    // There is nothing to confirm here, so the dialog keeps only one button.
    EXPECT_FALSE(dialogChild(r, R::kSecondButton)->activeSelf());
    EXPECT_FALSE(f.loading().loadScene);
}

}  // namespace
}  // namespace korvane::testing
