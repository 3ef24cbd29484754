/*
 * Writes the settings, shop, chest and crown state as keyed JSON sections, read from components,
 * stored values and global services. The sections don't depend on each other: settings are written
 * each time, while the other three are left out when the object they start from is missing. The
 * caller must have a JSON object open.
 */
#include "app/MetaDump.hpp"

#include "game/common/GameMixer.hpp"
#include "game/common/ReducedFlashing.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/meta/Boostbuy.hpp"
#include "game/meta/ChestTimer.hpp"
#include "game/meta/PowerPlayScript.hpp"
#include "game/meta/RewardChestUI.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/services/LocalClock.hpp"

namespace korvane {

namespace {
float decibels(const char* parameter) {
    // Starts at 0 so that the result is defined even if getFloat leaves it alone; its return value
    // isn't checked.
    float db = 0;
    gameMixer().getFloat(parameter, db);
    return db;
}

void dumpSettings(Json& j, const kv::Engine& engine) {
    j.beginObject("settings");
    if (const auto* s = engine.findComponentIncludingInactive<SettingsMenu>()) {
        // A control that isn't set leaves its field out, while the mixer and quality values below
        // need no settings menu at all.
        if (s->musicSlider) j.field("musicSlider", s->musicSlider->value());
        if (s->effectSlider) j.field("effectsSlider", s->effectSlider->value());
        if (s->dropdown) j.field("qualityChoice", s->dropdown->value());
        j.field("savePending", s->saved).field("resetAsked", shown(s->resetConfirmation));
    }
    j.beginObject("mixer").field("volumeMain", decibels("volumeMain")).field("volumeEffect", decibels("volumeEffect")).endObject();
    j.field("quality", kv::QualitySettings::qualityLevel());
    j.field("qualityName", kv::QualitySettings::current().name);
    j.field("reducedFlashing", reducedFlashing());
    j.endObject();
}

void dumpShop(Json& j, const kv::Engine& engine) {
    const auto* shop = engine.findComponentIncludingInactive<Boostbuy>();
    if (!shop) return;
    j.beginObject("shop");
    // The section appears whenever the shop component is found, active or not, so this field is
    // what tells an open shop from a closed one.
    j.field("open", shop->gameObject().activeInHierarchy());
    j.field("battery", textOf(shop->coin))
        .field("boost", textOf(shop->boost))
        .field("wing", textOf(shop->wing))
        .field("thunder", textOf(shop->Thunder))
        .field("rain", textOf(shop->Rain))
        .field("moon", textOf(shop->Moon));
    j.field("char1Shown", shown(shop->Char1)).field("char2Shown", shown(shop->Char2));
    j.endObject();
}

// The timer and its display are separate: with no timer the object still holds the reward text and
// the panel state.
void dumpTimer(Json& j, const char* key, const ChestTimer* t, const std::string& lastReward, bool panel) {
    j.beginObject(key);
    if (t) {
        j.field("countdown", t->timeCountdown).field("canUnlock", t->canUnlock).field("cycle", t->countIncreaseTime);
        // Going through milliseconds keeps the fraction: 12345 ms is written as 12.345.
        j.field("secondsLeft", double(std::chrono::duration_cast<std::chrono::milliseconds>(t->timeCounter).count()) / 1000.0);
    }
    j.field("lastReward", lastReward).field("rewardPanel", panel);
    j.endObject();
}

void dumpChests(Json& j, const kv::Engine& engine) {
    kv::GameObject* timers = survivingChestTimers();
    if (!timers) return;
    j.beginObject("chests");
    // Cast because Json has no overload for unsigned long, which size_t is on some platforms; the
    // call would be ambiguous there.
    j.field("timerObjects", double(engine.findAllWithTag(tags::RewardChest).size()));
    j.field("clockShiftSeconds", double(kv::LocalClock::shifted().count()));
    const auto* one = engine.findComponentIncludingInactive<RewardChestUI>();
    const auto* two = engine.findComponentIncludingInactive<RewardChestAdsUI>();
    // The timers can be present without the chest display; then the reward text is empty and the
    // panel counts as closed.
    dumpTimer(j, "first", timers->getComponent<RewardChest>(), one ? textOf(one->rewardText) : "",
              one && shown(one->UIUnlockedChestPanel));
    dumpTimer(j, "second", timers->getComponent<RewardChestAds>(), two ? textOf(two->rewardText) : "",
              two && shown(two->UIUnlockedChestAdsPanel));
    j.endObject();
}
void dumpCrowns(Json& j) {
    const PowerPlayScript* p = PowerPlayScript::instance;
    if (!p) return;
    j.beginObject("crowns");
    j.field("crownsLeft", get(keys::Crown)).field("noCrownsShown", shown(p->WhenCrownnotOpen));
    j.beginArray("opened");
    // Only the ids of opened entries are listed, counted from 0: with 0 and 4 opened the array is
    // [0,4].
    for (int id = 0; id < PowerPlayScript::kStickers; ++id)
        if (p->opened(id)) j.field({}, id);
    j.endArray();
    j.beginArray("stickersOwned");
    // Sticker numbers run from 9 to 17 inclusive, and only a stored value of exactly 1 counts as
    // owned.
    for (int n = 9; n <= 17; ++n)
        if (get(keys::UnlockedSticker(n)) == 1) j.field({}, n);
    j.endArray();
    j.field("currentSticker", get(keys::CurrentStickerID)).field("stickerPanel", shown(p->PopUpPanel));
    j.endObject();
}
}  // namespace

void dumpMeta(Json& j, const kv::Engine& engine) {
    dumpSettings(j, engine);
    dumpShop(j, engine);
    dumpChests(j, engine);
    dumpCrowns(j);
}

}  // namespace korvane
