// The four-slot chooser on a small scene of its own.
#include <gtest/gtest.h>

#include "game/meta/ChooseCharacter.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace korvane {
namespace {

// Builds a chooser with four slots in code, without the menu, and runs the one frame that starts
// it. The constructor's argument is the slot already stored, so a test begins as a launch with
// that choice would. Tests then call chooseCharacter() and compare three things: the stored key,
// which objects are active, and the icon colours. The store and the engine belong to this object,
// and the component pointer is valid only as long as it lives.
struct Chooser {
    kv::PrefsStore store;
    kv::Engine engine;
    ChooseCharacter* c = nullptr;
    Chooser(int stored) {
        // Has to come before set(), which writes to the current store.
        kv::PrefsStore::setCurrent(&store);
        set(keys::CHOOSED_CHARACTER, stored);
        auto& o = engine.create("Chooser");
        c = &o.addComponent<ChooseCharacter>();
        for (int i = 0; i < 4; ++i) {
            // Each slot's model has an active first child and an inactive second one, so a test
            // can tell when the chooser swaps them.
            c->Characters.push_back({"Model" + std::to_string(i), [](kv::Engine& e) -> kv::GameObject& {
                                         kv::GameObject& m = e.create("Model");
                                         e.create("Plain", &m);
                                         e.create("Locked", &m).setActive(false);
                                         return m;
                                     }});
            c->characterName.push_back("Name" + std::to_string(i));
            c->priceCharacter.push_back(std::to_string(i * 100));
            c->characterButton.push_back(&engine.create("Button"));
            c->buyButton.push_back(&engine.create("Buy"));
        }
        c->nameText = &engine.create("NameText").addComponent<kv::Text>();
        c->priceText = &engine.create("PriceText").addComponent<kv::Text>();
        for (int i = 0; i < 2; ++i) c->selectedIcon.push_back(&engine.create("Icon").addComponent<kv::Image>());
        // Runs last, so the component starts with its lists and texts already filled.
        engine.frame(1.0f / 60);
    }
    // Runs before the members are destroyed, so the current store never points at a dead one.
    ~Chooser() { kv::PrefsStore::setCurrent(nullptr); }
    // Turns a list into its active flags, so one comparison also proves that no other slot is
    // showing.
    std::vector<bool> shown(const std::vector<kv::Ref<kv::GameObject>>& list) {
        std::vector<bool> out;
        for (const auto& o : list) out.push_back(o->activeSelf());
        return out;
    }
};

TEST(ChooseCharacter, StartsOnTheStoredSlotWithItsCloneNamedAndPlaced) {
    Chooser t(1);
    ASSERT_EQ(t.c->characterListed.size(), 4u);
    EXPECT_EQ(t.c->characterListed[2]->name, "Char2");
    EXPECT_EQ(t.c->characterListed[2]->transform().position(), ChooseCharacter::kShowAt);
    EXPECT_EQ(t.shown(t.c->characterListed), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(t.c->nameText->text, "Name1");
    EXPECT_EQ(t.shown(t.c->buyButton), (std::vector<bool>{false, true, false, false}));
    EXPECT_FLOAT_EQ(t.c->selectedIcon[1]->color.a, 1.0f);
}

TEST(ChooseCharacter, OnlyTheFirstTwoSlotsAreStored) {
    Chooser t(0);
    // Slot 3 is shown with its price, 3 * 100, but the stored choice stays 0.
    t.c->chooseCharacter(3);
    EXPECT_EQ(get(keys::CHOOSED_CHARACTER), 0);
    EXPECT_EQ(t.c->priceText->text, "300");
    // The first child is hidden and the second shown: the clone of this slot has switched to its
    // locked look.
    EXPECT_FALSE(t.c->characterListed[3]->child(0)->activeSelf());
    EXPECT_TRUE(t.c->characterListed[3]->child(1)->activeSelf());
    EXPECT_EQ(t.shown(t.c->characterButton), (std::vector<bool>{false, false, false, true}));
    t.c->chooseCharacter(1);
    EXPECT_EQ(get(keys::CHOOSED_CHARACTER), 1);
    t.c->chooseCharacter(0);
    EXPECT_EQ(get(keys::CHOOSED_CHARACTER), 0);
    // Slot 0 shows no buy button, while slot 1 did in the test above.
    EXPECT_EQ(t.shown(t.c->buyButton), (std::vector<bool>{false, false, false, false}));
    EXPECT_FLOAT_EQ(t.c->selectedIcon[0]->color.a, 1.0f);
    EXPECT_FLOAT_EQ(t.c->selectedIcon[1]->color.a, 0.3f);
    t.c->chooseCharacter(7);  // no such slot: nothing changes
    EXPECT_EQ(t.c->chooseNumber, 0);
}

}  // namespace
}  // namespace korvane
