/*
 * Writes the menu's current state as JSON by reading live components and UI objects, without
 * changing them. The settings menu component decides whether anything is written; the other
 * components each add their section when found, and the roster and loading components also supply
 * dialogs to the page section. Lookups include inactive objects, so closed pages are reported as
 * well as open ones. Sections are keyed, so the caller must have a JSON object open.
 */
#include "app/MenuDump.hpp"

#include <cmath>


#include "game/common/SceneRefs.hpp"
#include "game/meta/Roster.hpp"
#include "game/meta/SelectCharacter.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "game/run/SavingData.hpp"
#include "game/state/Keys.hpp"
#include "game/state/LoadingBarScript.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

namespace {
// A missing object and an object without a text both give the empty string.
std::string textIn(kv::GameObject* o) {
    kv::Text* t = o ? o->getComponentInChildren<kv::Text>(true) : nullptr;
    return t ? t->text : std::string();
}
// Both levels are checked because the page object can be active while its first child, the
// content, is switched off. The child's own flag is enough once the page is known to be active in
// the hierarchy.
bool pageShown(const kv::Ref<kv::GameObject>& page) {
    kv::GameObject* p = page.get();
    kv::GameObject* content = p ? p->child(0) : nullptr;
    return p && p->activeInHierarchy() && content && content->activeSelf();
}

// A dialog's message and its shown buttons' captions, when it is open.
void dumpDialog(Json& j, const char* name, const kv::Ref<kv::GameObject>& dialog) {
    // Relies on the dialog's layout: child 0 carries the message, and buttons are looked for from
    // child 1 on. A closed dialog adds no entry, and an open one adds an object without a key, so
    // this must be called inside an array.
    kv::GameObject* d = dialog.get();
    if (!d || !d->activeInHierarchy()) return;
    j.beginObject();
    j.field("name", name).field("message", textIn(d->child(0)));
    j.beginArray("buttons");
    for (size_t i = 1; i < d->childCount(); ++i)
        if (kv::GameObject* c = d->child(i); c->activeSelf() && c->getComponent<kv::Button>()) j.field({}, textIn(c));
    j.endArray();
    j.endObject();
}

// Goes through all the engine's objects, not just one page's, so buttons of dialogs and of covered
// pages are listed too. A button that is shown but doesn't answer stays in the list with
// "interactable" false.
void dumpButtons(Json& j, const kv::Engine& engine) {
    j.beginArray("buttons");
    for (kv::GameObject* o : engine.objects()) {
        if (!o->activeInHierarchy()) continue;
        const kv::Button* b = o->getComponent<kv::Button>();
        if (!b) continue;
        j.beginObject();
        j.field("name", o->name);
        j.beginArray("operations");
        for (const auto& op : b->boundOperations) j.field({}, op);
        j.endArray();
        j.field("interactable", b->isInteractable());
        j.endObject();
    }
    j.endArray();
}

void dumpPages(Json& j, const kv::Engine& engine, const SettingsMenu& pages, const SelectCharacter* roster,
               const LoadingBarScript* loading) {
    j.beginObject("menu");
    // The page in front is the shown one drawn last.
    const char* front = "";
    // The three pages are expected to be siblings, and the character page is used to reach their
    // parent. Each shown page overwrites `front` as the children are walked in order: with level,
    // character and settings as children and only level and settings shown, the result is
    // "settings". With no parent or no shown page it stays empty.
    kv::GameObject* parent = pages.characterPage ? pages.characterPage->parent() : nullptr;
    if (parent)
        for (kv::GameObject* p : parent->children()) {
            if (p == pages.levelPage.get() && pageShown(pages.levelPage)) front = "level";
            if (p == pages.characterPage.get() && pageShown(pages.characterPage)) front = "character";
            if (p == pages.settingsPanel.get() && pageShown(pages.settingsPanel)) front = "settings";
        }
    j.field("front", front);
    // These flags are copied as they stand and are not compared with `front`, so the dump can show
    // a request and a front page that differ.
    j.beginObject("requests")
        .field("levelShow", pages.levelShow)
        .field("characterShow", pages.characterShow)
        .field("settingsShow", pages.settingsShow)
        .endObject();
    j.beginArray("dialogs");
    if (roster) {
        dumpDialog(j, "confirmation", roster->uiConfirmation);
        dumpDialog(j, "unlocked", roster->uiUnlocked);
    }
    // The tutorial dialog belongs to the loading component, so it is reported even when there is
    // no roster.
    if (loading) dumpDialog(j, "tutorial", loading->UIConfirmationTutorial);
    j.endArray();
    dumpButtons(j, engine);
    j.endObject();
}

void dumpRoster(Json& j, const SelectCharacter& r) {
    j.beginObject("roster");
    j.field("shown", r.selectNumberCharacter).field("chosen", get(keys::CHOOSED_CHARACTER));
    j.field("level2Upgrade", r.Level2Upgrade).field("level3Upgrade", r.Level3Upgrade);
    j.beginArray("robots");
    for (int i = 0; i < 3; ++i) {
        const roster::Robot& robot = roster::kRobots[size_t(i)];
        // The lists are filled in the scene and may be shorter than three; an index past the end
        // counts as a missing object, and the robot still gets its entry.
        kv::GameObject* card = size_t(i) < r.addedCharacterList.size() ? r.addedCharacterList[size_t(i)].get() : nullptr;
        kv::GameObject* panel = r.upgradePanel(i);
        kv::GameObject* model = size_t(i) < r.addcharacterDisplay.size() ? r.addcharacterDisplay[size_t(i)].get() : nullptr;
        j.beginObject();
        j.field("name", robot.name);
        // The first robot has no unlock key and always counts as unlocked; index 1 reads the
        // RHINOFR key and index 2 the RHINOGLOOM key, where any value above 0 means unlocked.
        j.field("unlocked", i == 0 || get(i == 1 ? keys::RHINOFR_STATS : keys::RHINOGLOOM_STATS) > 0);
        // Level keys count from 1, so index 0 reads RobotLevel(1).
        j.field("level", get(keys::RobotLevel(i + 1)));
        j.field("unlockPrice", robot.unlockPrice);
        j.field("lockIcon", card && card->child(SelectCharacter::kLockIcon)->activeSelf());
        if (kv::GameObject* portrait = card ? card->child(SelectCharacter::kPortrait) : nullptr)
            if (auto* img = portrait->getComponent<kv::Image>()) j.field("portraitAlpha", img->color.a);
        const bool panelShown = panel && panel->activeSelf();
        j.field("upgradePanel", panelShown);
        if (panelShown) {
            kv::GameObject* price = panel->child(SelectCharacter::kPrice);
            // A hidden price is written as an empty string, so its old text can't be taken for a
            // current price.
            j.field("price", price && price->activeSelf() ? textIn(price) : std::string());
            j.field("description", textIn(panel->child(SelectCharacter::kDescription)));
        }
        if (model) {
            j.field("modelShown", model->activeSelf());
            const glm::vec3 f = model->transform().forward();
            // The angle is measured from +z towards +x: a forward of (0, 0, 1) gives 0 degrees and
            // (1, 0, 0) gives 90. The result lies between -180 and 180.
            j.field("modelYaw", glm::degrees(std::atan2(f.x, f.z)));
        }
        j.endObject();
    }
    j.endArray();
    j.endObject();
}

void dumpHome(Json& j, const SavingData& h) {
    j.beginObject("home");
    j.field("battery", textOf(h.coinsTextUI))
        .field("bestDistance", textOf(h.distanceTextUI))
        .field("lastLevel", textOf(h.lastLevel))
        .field("checkpointLine", textOf(h.lastCheckPoint))
        .field("nextRun", textOf(h.nextRunText));
    j.beginArray("levelButtons");
    auto entry = [&](int level, const kv::Ref<kv::GameObject>& b) {
        j.beginObject().field("level", level).field("look", SavingData::isAvailable(b) ? "reached" : "locked").endObject();
    };
    // Level 1 has its own button outside the list. The others pair with kCheckpoints by index, so
    // the two must keep the same order and the list must not outgrow the table.
    entry(1, h.buttonsLevel1);
    for (size_t i = 0; i < h.buttonsLevel.size(); ++i) entry(SavingData::kCheckpoints[i], h.buttonsLevel[i]);
    j.endArray();
    j.endObject();
}

void dumpLoading(Json& j, const LoadingBarScript& l) {
    j.beginObject("loading");
    j.field("shown", shown(l.loadingBackground))
        .field("progress", l.progress())
        .field("text", textOf(l.loadingText))
        .field("scene", l.sceneBeingLoaded())
        .field("tutorial", l.tutorial);
    j.endObject();
}
}  // namespace

void dumpMenu(Json& j, const kv::Engine& engine) {
    const SettingsMenu* pages = engine.findComponentIncludingInactive<SettingsMenu>();
    if (!pages) return;
    // Fetched before the pages are written because their dialogs go into the page section; either
    // may be null.
    const auto* roster = engine.findComponentIncludingInactive<SelectCharacter>();
    const auto* loading = engine.findComponentIncludingInactive<LoadingBarScript>();
    dumpPages(j, engine, *pages, roster, loading);
    if (roster) dumpRoster(j, *roster);
    if (const auto* home = engine.findComponentIncludingInactive<SavingData>()) dumpHome(j, *home);
    if (loading) dumpLoading(j, *loading);
}

}  // namespace korvane
