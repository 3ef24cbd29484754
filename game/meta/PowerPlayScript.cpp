/*
 * Deals prizes into a grid of chests, one of which may hold a sticker, and pays out those the
 * player opens. start() refills the crowns and calls SetDataInChest(), which writes the prizes
 * into the chests' own child objects. ActionOnSelectedChest() later reads the amount back from the
 * label, so that text is the record of the prize and not just its display. SelectedChestForSI,
 * SelectedSI and AllStickerNotOpen carry the sticker's deal between the two, while update()
 * redraws the crown row from the stored count.
 */
#include "game/meta/PowerPlayScript.hpp"

#include <charconv>

#include "game/common/SceneRefs.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Random.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

namespace {
// Index 0 is sticker 9 and index 8 is sticker 17. NowClose() adds the same offset, and the two
// must agree.
IntKey stickerKey(int index) { return keys::UnlockedSticker(index + 9); }
void showSlot(kv::GameObject* parent, CrownContentsSlot slot, bool visible) {
    if (kv::GameObject* c = childAt(parent, slot)) c->setActive(visible);
}
}  // namespace

void PowerPlayScript::start() {
    instance = this;
    set(keys::Crown, kCrowns);
    SetDataInChest();
}

void PowerPlayScript::onDestroy() {
    // Only the current holder clears the pointer, so an older object destroyed late does not wipe
    // out its successor.
    if (instance == this) instance = nullptr;
}

// A negative id is refused before the cast, which would turn -1 into a huge index.
kv::GameObject* PowerPlayScript::chest(int id) const {
    return chestGrid && id >= 0 ? chestGrid->child(size_t(id)) : nullptr;
}

// Active contents are the only mark of an opened chest, so whatever shows or hides them also
// decides whether the chest can be opened.
bool PowerPlayScript::opened(int id) const {
    kv::GameObject* contents = childAt(chest(id), CrownChestSlot::Contents);
    return contents && contents->activeSelf();
}

// The flag ends up true when at least one sticker is still uncollected, not only when all are.
void PowerPlayScript::CheckForOpenItem() {
    AllStickerNotOpen = false;
    for (int s = 0; s < kStickers; ++s)
        if (get(stickerKey(s)) != 1) AllStickerNotOpen = true;
}

void PowerPlayScript::SetDataInChest() {
    // The chest is drawn from the number of stickers, which relies on the grid having nine chests
    // as well.
    SelectedChestForSI = kv::Random::range(0, kStickers);
    SelectedSI = kv::Random::range(0, kStickers);
    const int chests = chestGrid ? int(chestGrid->childCount()) : 0;
    for (int k = 0; k < chests; ++k) {
        kv::GameObject* contents = childAt(chest(k), CrownChestSlot::Contents);
        if (k == SelectedChestForSI) {
            // Must run before the redraw below: that loop ends only because some sticker is known
            // to be uncollected.
            CheckForOpenItem();
            if (AllStickerNotOpen) {
                // Drawn again until it is one not collected: uniform among those left.
                while (get(stickerKey(SelectedSI)) == 1) SelectedSI = kv::Random::range(0, kStickers);
                showSlot(contents, CrownContentsSlot::BatteryPicture, false);
                showSlot(contents, CrownContentsSlot::Amount, false);
                showSlot(contents, CrownContentsSlot::Sticker, true);
                if (kv::GameObject* s = childAt(contents, CrownContentsSlot::Sticker))
                    if (auto* img = s->getComponent<kv::Image>()) img->color = stickerPictures[size_t(SelectedSI)];
                continue;
            }
        } else {
            showSlot(contents, CrownContentsSlot::BatteryPicture, true);
            showSlot(contents, CrownContentsSlot::Amount, true);
            showSlot(contents, CrownContentsSlot::Sticker, false);
        }
        // The sticker's chest comes here too once all stickers are collected, and then holds an
        // amount like the others. The upper bound is left out, so amounts run from +5 to +44.
        if (kv::Text* amount = childText(contents, CrownContentsSlot::Amount))
            amount->text = "+" + std::to_string(kv::Random::range(5, 45));
    }
}

void PowerPlayScript::ActionOnSelectedChest(int id) {
    kv::GameObject* c = chest(id);
    // Refusing an opened chest keeps it from paying twice and from costing a second crown.
    if (!c || opened(id) || get(keys::Crown) < 1) return;
    if (auto* sound = chestGrid->getComponent<kv::AudioSource>()) sound->play();
    SelectedChest = id;
    kv::GameObject* contents = childAt(c, CrownChestSlot::Contents);
    startRoutine(MyFunction(id));
    if (id == SelectedChestForSI && AllStickerNotOpen) {
        if (contents) contents->setActive(true);
        showSlot(contents, CrownContentsSlot::BatteryPicture, false);
        showSlot(contents, CrownContentsSlot::Amount, false);
        showSlot(contents, CrownContentsSlot::Sticker, true);
        show(PopUpPanel);
        set(stickerKey(SelectedSI), 1);
    } else {
        if (contents) contents->setActive(true);
        showSlot(contents, CrownContentsSlot::BatteryPicture, true);
        showSlot(contents, CrownContentsSlot::Amount, true);
        showSlot(contents, CrownContentsSlot::Sticker, false);
        int amount = 0;
        if (kv::Text* t = childText(contents, CrownContentsSlot::Amount)) {
            // from_chars does not accept a leading plus, so it is cut off first: "+23" pays 23.
            // Text that is not a number leaves the amount at 0.
            std::string_view s = t->text;
            if (!s.empty() && s.front() == '+') s.remove_prefix(1);
            std::from_chars(s.data(), s.data() + s.size(), amount);
        }
        set(keys::COINS, get(keys::COINS) + amount);
    }
    set(keys::Crown, get(keys::Crown) - 1);
}

// The chest is looked up after the wait, so no pointer to it is held while the routine sleeps.
kv::Routine PowerPlayScript::MyFunction(int id) {
    co_await kv::seconds(0.0001);
    if (kv::GameObject* closed = childAt(chest(id), CrownChestSlot::Closed)) closed->setActive(false);
}

void PowerPlayScript::ActiveButtonClick() { invoke(&PowerPlayScript::NowClose, 0.6f); }
void PowerPlayScript::CollectButtonClick() { invoke(&PowerPlayScript::NowClose1, 0.6f); }

// Makes the dealt sticker the current one before closing; NowClose1() closes the same panel and
// leaves the current sticker as it was.
void PowerPlayScript::NowClose() {
    set(keys::CurrentStickerID, SelectedSI + 9);
    hide(PopUpPanel);
}
void PowerPlayScript::NowClose1() { hide(PopUpPanel); }

// Crowns are set, not added: a player with 1 left ends up with 3, not 4.
void PowerPlayScript::GetCrownButtonClick() {
    set(keys::Crown, kCrowns);
    GetButtonClickCount += 1;
}

void PowerPlayScript::update() {
    const int c = get(keys::Crown);
    // Crowns light up in child order: with 2 left, children 0 and 1 get the open colour and child
    // 2 the other.
    for (int i = 0; i < kCrowns; ++i)
        if (kv::GameObject* crown = Crown ? Crown->child(size_t(i)) : nullptr)
            if (auto* img = crown->getComponent<kv::Image>()) img->color = i < c ? Crownopen : CrownNotOpen;
    if (c > 0) {
        show(Crown);
        hide(WhenCrownnotOpen);
    } else {
        hide(Crown);
        show(WhenCrownnotOpen);
        if (kv::GameObject* w = WhenCrownnotOpen.get(); w && w->childCount() > 0) w->child(0)->setActive(false);
    }
}

}  // namespace korvane
