// The crown chest on the real menu: crowns, the deal, and stickers that are never dealt twice.
#include <gtest/gtest.h>

#include "game/common/SceneRefs.hpp"
#include "game/meta/PowerPlayScript.hpp"
#include "platform/core/Random.hpp"
#include "tests/game/MenuFixture.hpp"

namespace korvane::testing {
namespace {

// Opens the menu, the chest page and then the crown chest, with a frame after each press, and
// returns the script that runs the deal. The sticker and its chest are already chosen when this
// returns, so stored stickers and the random seed have to be set before the call. Tests then open
// chests by button or by direct call and read the crowns, the coins and the sticker keys. It uses
// EXPECT because ASSERT cannot be used in a function that returns a value.
PowerPlayScript& openCrowns(MenuFixture& f) {
    f.open();
    EXPECT_TRUE(f.press("openChests"));
    f.frames(1);
    EXPECT_TRUE(f.press("openCrownChest"));
    f.frames(1);
    return *PowerPlayScript::instance;
}
bool stickerShown(PowerPlayScript& p, int id) {
    kv::GameObject* contents = childAt(p.chest(id), CrownChestSlot::Contents);
    return childAt(contents, CrownContentsSlot::Sticker)->activeSelf();
}
// Sticker ids run from 9 to 17, nine in all, and only a stored value of exactly 1 counts as
// collected.
int collected() {
    int n = 0;
    for (int s = 9; s <= 17; ++s) n += get(keys::UnlockedSticker(s)) == 1;
    return n;
}

TEST(CrownChest, ThreeCrownsOpenThreeChestsAndAnOpenedChestCostsNothing) {
    MenuFixture f;
    PowerPlayScript& p = openCrowns(f);
    EXPECT_EQ(get(keys::Crown), 3);
    ASSERT_TRUE(f.press("ActionOnSelectedChest:0"));
    f.frames(2);
    EXPECT_TRUE(p.opened(0));
    EXPECT_FALSE(childAt(p.chest(0), CrownChestSlot::Closed)->activeSelf());
    // The first opening took the crowns from 3 to 2; this second call on the same chest has to
    // leave them at 2.
    p.ActionOnSelectedChest(0);
    EXPECT_EQ(get(keys::Crown), 2);
    ASSERT_TRUE(f.press("ActionOnSelectedChest:4"));
    ASSERT_TRUE(f.press("ActionOnSelectedChest:8"));
    f.frames(1);
    EXPECT_EQ(get(keys::Crown), 0);
    // With no crowns left the chest stays shut, and the crown display gives way to the panel for
    // that case.
    p.ActionOnSelectedChest(5);
    EXPECT_FALSE(p.opened(5));
    EXPECT_TRUE(p.WhenCrownnotOpen->activeSelf());
    EXPECT_FALSE(p.Crown->activeSelf());
    EXPECT_FALSE(p.WhenCrownnotOpen->child(0)->activeSelf());
    ASSERT_TRUE(f.press("GetCrownButtonClick"));
    f.frames(1);
    EXPECT_EQ(get(keys::Crown), 3);
    EXPECT_TRUE(p.Crown->activeSelf());
}

TEST(CrownChest, WithEveryStickerCollectedEveryChestPaysItsAmount) {
    MenuFixture f;
    for (int s = 9; s <= 17; ++s) set(keys::UnlockedSticker(s), 1);
    set(keys::COINS, 100);
    PowerPlayScript& p = openCrowns(f);
    EXPECT_FALSE(p.AllStickerNotOpen);
    kv::GameObject* contents = childAt(p.chest(p.SelectedChestForSI), CrownChestSlot::Contents);
    // The payout is read from the label's own text, so "+17" turns 100 coins into 117.
    childText(contents, CrownContentsSlot::Amount)->text = "+17";
    p.ActionOnSelectedChest(p.SelectedChestForSI);
    EXPECT_EQ(get(keys::COINS), 117);
    EXPECT_FALSE(p.PopUpPanel->activeSelf());
    EXPECT_FALSE(stickerShown(p, p.SelectedChestForSI));
}

TEST(CrownChest, TheLastStickerLeftIsAlwaysTheOneDealt) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        MenuFixture f;
        // Only sticker 13 is free. The script counts from 0, so it is expected as 13 - 9 = 4,
        // whatever the seed.
        for (int s = 9; s <= 17; ++s) set(keys::UnlockedSticker(s), s == 13 ? 0 : 1);
        kv::Random::seed(seed);
        PowerPlayScript& p = openCrowns(f);
        EXPECT_EQ(p.SelectedSI, 4) << seed;
        EXPECT_TRUE(stickerShown(p, p.SelectedChestForSI));
    }
}

TEST(CrownChest, NoStickerIsDealtTwiceAcrossLaunchesAndWearingOneMakesItCurrent) {
    for (int launch = 1; launch <= 9; ++launch) {
        MenuFixture f;
        // The store outlives the fixture's engine: carry the collection over by hand.
        static std::vector<int> have(18, 0);
        // The list has 18 places so that a sticker id can index it directly; places 0 to 8 stay
        // unused.
        for (int s = 9; s <= 17; ++s) set(keys::UnlockedSticker(s), have[size_t(s)]);
        kv::Random::seed(unsigned(launch));
        PowerPlayScript& p = openCrowns(f);
        const int dealt = p.SelectedSI + 9;
        EXPECT_EQ(have[size_t(dealt)], 0) << "launch " << launch;
        // Fills up the crowns, so the opening that follows can be paid for.
        p.GetCrownButtonClick();
        p.ActionOnSelectedChest(p.SelectedChestForSI);
        EXPECT_TRUE(p.PopUpPanel->activeSelf());
        ASSERT_TRUE(f.press("ActiveButtonClick"));
        // The popup stays for a moment after the press: it is still open after 30 frames, half a
        // second, and closed after 40.
        f.frames(30);
        EXPECT_TRUE(p.PopUpPanel->activeSelf());
        f.frames(10);
        EXPECT_FALSE(p.PopUpPanel->activeSelf());
        EXPECT_EQ(get(keys::CurrentStickerID), dealt);
        // Each launch adds exactly one sticker, so the count equals the launch number and reaches
        // nine at the end.
        EXPECT_EQ(collected(), launch);
        for (int s = 9; s <= 17; ++s) have[size_t(s)] = get(keys::UnlockedSticker(s));
    }
}

}  // namespace
}  // namespace korvane::testing
