/*
 * Runs the robot roster: builds the models, moves the selection, sells unlocks and upgrades, and
 * plays the fitting of new parts. The robot index 0 to 2 ties together the cards, models, detail
 * panels, prices and saved keys. selectNumberCharacter holds the pick that unlocking works on,
 * while selectedNumberCharacter is read back from the store for the upgrade panel. A purchase
 * changes the saved values at once; an upgrade also raises a flag that update works off over the
 * following frames, before levelIndicator lights the new parts.
 */
#include "game/meta/SelectCharacter.hpp"

#include <algorithm>

#include <glm/glm.hpp>

#include "game/common/SceneRefs.hpp"
#include "game/meta/Roster.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "game/state/Keys.hpp"
#include "game/state/LoadingBarScript.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/anim/ProceduralAnimation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Body.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

namespace {
constexpr float kPartStep = 0.7f;  // units per frame that an upgrade part travels
// Index 0 is an empty key, because the first robot has no lock. Code that reads this table must
// rule out index 0 first.
const IntKey kUnlockFlag[3] = {{}, keys::RHINOFR_STATS, keys::RHINOGLOOM_STATS};

kv::GameObject* childOf(const kv::Ref<kv::GameObject>& o, size_t i) { return o ? o->child(i) : nullptr; }
kv::GameObject* childOf(kv::GameObject* o, size_t i) { return o ? o->child(i) : nullptr; }
void setActive(kv::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
// A message may sit on the object or inside it (a box with its text).
kv::Text* textOn(kv::GameObject* o) { return o ? o->getComponentInChildren<kv::Text>(true) : nullptr; }
void write(kv::Text* t, std::string s) {
    if (t) t->text = std::move(s);
}
// Snaps to the target once it is within one step, which prevents overshoot and a division by zero
// length. From 1.0 unit away, the first call moves 0.7 and the second covers the remaining 0.3.
void stepToward(kv::GameObject* part, kv::GameObject* target) {
    if (!part || !target) return;
    const glm::vec3 from = part->transform().position(), to = target->transform().position();
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    part->transform().setPosition(len <= kPartStep ? to : from + d / len * kPartStep);
}
// A missing part counts as not arrived, so callers have to test for missing parts themselves or
// their animation would never end.
bool arrived(kv::GameObject* part, kv::GameObject* target) {
    return part && target && glm::length(part->transform().position() - target->transform().position()) < 1e-4f;
}
}  // namespace

void SelectCharacter::start() {
    if (!has(keys::Robot1Level)) set(keys::Robot1Level, 1);
    selectedNumberCharacter = std::clamp(get(keys::CHOOSED_CHARACTER), 0, 2);
    stageLevel = get(keys::CURRENT_LEVEL);
    if (kv::GameObject* gm = GameManager.get()) {
        setMenu = gm->getComponent<SettingsMenu>();
        loadingScript = gm->getComponent<LoadingBarScript>();
    }
    // The models have to exist before selectCharacter runs, since it shows one of them and hides
    // the others.
    prepareCharacters();
    selectCharacter(selectedNumberCharacter);
    hide(uiConfirmation);
    hide(uiUnlocked);
    for (int robot = 1; robot <= 2; ++robot) {
        kv::GameObject* card = robot < int(addedCharacterList.size()) ? addedCharacterList[size_t(robot)].get() : nullptr;
        if (get(kUnlockFlag[robot]) <= 0) {
            setActive(childOf(card, kLockIcon), true);
            // A robot that has reached its free level goes through the same unlock as a bought
            // one, without touching the balance. With both still locked at stage 30, Revi Rozu
            // (15) is unlocked first, then Vaze Dudi (25), who stays selected.
            if (stageLevel >= roster::kRobots[size_t(robot)].freeAtLevel) {
                selectNumberCharacter = robot;
                unlockedCharacter();
            }
        } else {
            setActive(childOf(card, kLockIcon), false);
            if (size_t(robot) < characterDetail.size()) setActive(childOf(characterDetail[size_t(robot)], kDetailLock), false);
            hide(uiUnlocked);
        }
    }
}

void SelectCharacter::prepareCharacters() {
    kv::GameObject* stand = kv::find(names::PlayerPosition);
    const glm::vec3 at = stand ? stand->transform().position() : glm::vec3(0);
    // Copies are appended in prefab order, so a model keeps the index of its card and detail
    // panel.
    for (int i = 0; i < amountCharacter && size_t(i) < characterDisplay.size(); ++i)
        addcharacterDisplay.push_back(kv::instantiate(characterDisplay[size_t(i)], at));
}

// Selecting is only browsing: a locked robot can be selected and is stored as the choice too.
// SelectButton tests the lock before it starts the game.
void SelectCharacter::selectCharacter(int selectNum) {
    if (selectNum < 0 || selectNum > 2) return;  // a card index the roster does not have
    selectNumberCharacter = selectNum;
    for (size_t i = 0; i < addedCharacterList.size(); ++i) {
        const bool on = int(i) == selectNum;
        kv::GameObject* card = addedCharacterList[i].get();
        setActive(childOf(card, kSelectionMarker), on);
        if (kv::GameObject* portrait = childOf(card, kPortrait))
            if (auto* img = portrait->getComponent<kv::Image>()) img->color.a = on ? 1.0f : 0.2f;
        // The model and detail lists may be shorter than the card list, so each is checked against
        // its own size.
        if (i < addcharacterDisplay.size()) show(addcharacterDisplay[i], on);
        if (i < characterDetail.size()) show(characterDetail[i], on);
    }
    // A locked robot never shows at full strength.
    if (selectNum > 0 && get(kUnlockFlag[selectNum]) == 0 && size_t(selectNum) < addedCharacterList.size())
        if (kv::GameObject* portrait = childOf(addedCharacterList[size_t(selectNum)], kPortrait))
            if (auto* img = portrait->getComponent<kv::Image>()) img->color.a = 0.2f;
    // buyConfirmation puts this name into its question, so it has to follow the selection.
    NameChar = roster::kRobots[size_t(selectNum)].unlockName;
    set(keys::CHOOSED_CHARACTER, selectNum);
    // SetUpgradeButton works from this field, so it is refreshed before the call.
    selectedNumberCharacter = get(keys::CHOOSED_CHARACTER);
    SetUpgradeButton();
}

kv::GameObject* SelectCharacter::upgradePanel(int index) const {
    return index >= 0 && size_t(index) < characterDetail.size() ? childOf(characterDetail[size_t(index)], kUpgradePanel)
                                                                : nullptr;
}

// Expects an index from 0 to 2, since it reads the robot table unchecked. Price and buy button
// disappear because level 3 has no further upgrade.
void SelectCharacter::finishPanel(int index) {
    kv::GameObject* panel = upgradePanel(index);
    setActive(panel, true);
    setActive(childOf(panel, kBuy), false);
    setActive(childOf(panel, kPrice), false);
    setActive(childOf(panel, kPriceUnit), false);
    write(textOn(childOf(panel, kDescription)), std::string(roster::kRobots[size_t(index)].finishedText));
}

void SelectCharacter::SetUpgradeButton() {
    const int i = selectedNumberCharacter;
    if (i < 0 || i > 2) return;
    kv::GameObject* panel = upgradePanel(i);
    // Level 1 only opens the panel and leaves its texts as they are. Level 2 writes the second
    // price, 1500 for Rade Rodu. Any value outside 1 to 3 leaves the panel untouched.
    switch (get(keys::RobotLevel(i + 1))) {
        case 1: setActive(panel, true); break;
        case 2:
            setActive(panel, true);
            write(textOn(childOf(panel, kPrice)), std::to_string(roster::kRobots[size_t(i)].upgradePrice[1]));
            write(textOn(childOf(panel, kDescription)), std::string(roster::kRobots[size_t(i)].level3Text));
            break;
        case 3: finishPanel(i); break;
        default: break;
    }
}

// Reuses one box for every message, so the second button is switched on or off each time; an empty
// caption keeps the text it had.
void SelectCharacter::showDialog(const std::string& message, bool secondButton, const std::string& secondCaption) {
    kv::GameObject* d = uiConfirmation.get();
    if (!d) return;
    d->setActive(true);
    write(textOn(d->child(kMessage)), message);
    write(childText(d->child(kFirstButton), 0), "Back");
    setActive(d->child(kSecondButton), secondButton);
    if (secondButton && !secondCaption.empty()) write(childText(d->child(kSecondButton), 0), secondCaption);
}

void SelectCharacter::SelectButton() {
    const int i = selectNumberCharacter;
    if (i == 0) {
        set(keys::CHOOSED_CHARACTER, 0);
        if (auto* l = loadingScript.get()) l->goLoading();
        return;
    }
    if (i < 0 || i > 2) return;
    setActive(childOf(uiConfirmation, kSecondButton), false);
    // Only an unlocked robot starts loading; a locked one gets a message and the player stays on
    // the roster.
    if (get(kUnlockFlag[i]) > 0) {
        set(keys::CHOOSED_CHARACTER, i);
        if (auto* l = loadingScript.get()) l->goLoading();
    } else {
        showDialog(std::string(roster::kRobots[size_t(i)].name) + " is locked. Unlock this with your Battery!", false);
    }
}

void SelectCharacter::buyConfirmation() {
    show(uiConfirmation);
    setActive(childOf(uiConfirmation, kSecondButton), true);
    batterySnapshot = get(keys::COINS);
    const int i = selectNumberCharacter;
    if (i != 1 && i != 2) return;
    // Only asks, nothing is paid yet. A balance equal to the price is enough: 30000 offers Revi
    // Rozu, 29999 gives the refusal, which also takes the Buy button away again.
    if (batterySnapshot >= roster::kRobots[size_t(i)].unlockPrice)
        showDialog("Your Battery is " + std::to_string(batterySnapshot) + ". Do you want continue with buying " +
                       NameChar + "?",
                   true, "Buy");
    else
        showDialog("Sorry, your Battery is not enough.", false);
}

void SelectCharacter::BuyIt() {
    // The balance is read again rather than taken from the question, so the check and the
    // subtraction use the current amount. Buying Revi Rozu with 31000 leaves 1000.
    batterySnapshot = get(keys::COINS);
    hide(uiConfirmation);
    const int i = selectNumberCharacter;
    if (i != 1 && i != 2) return;
    const int price = roster::kRobots[size_t(i)].unlockPrice;
    if (batterySnapshot < price) return;
    selectNumberCharacter = i;
    unlockedCharacter();
    set(keys::COINS, batterySnapshot - price);
}

void SelectCharacter::CancelConfirmation() { hide(uiConfirmation); }

// Shared by free and paid unlocks. It acts on selectNumberCharacter, which the caller has to set
// first, and leaves payment to BuyIt.
void SelectCharacter::unlockedCharacter() {
    const int i = selectNumberCharacter;
    if (i != 1 && i != 2) return;
    if (auto* m = setMenu.get()) m->characterPageShow();
    if (size_t(i) < addedCharacterList.size()) setActive(childOf(addedCharacterList[size_t(i)], kLockIcon), false);
    if (kv::GameObject* d = uiUnlocked.get()) {
        write(textOn(d->child(kUnlockedMessage)), "Unlocked " + std::string(roster::kRobots[size_t(i)].name) + "!");
        setActive(d->child(kPictureRevi), i == 1);
        setActive(d->child(kPictureVaze), i == 2);
    }
    set(kUnlockFlag[i], 1);
    // The unlock flag is stored before this call because selectCharacter dims the portrait of a
    // robot whose flag is still 0.
    selectCharacter(i);
    set(keys::RobotLevel(i + 1), 1);
    // selectCharacter refreshed the panel before level 1 was stored, so the panel is opened
    // explicitly here.
    setActive(upgradePanel(i), true);
    show(uiUnlocked);
}

// Closing the message finishes the unlock on screen: the card's lock icon went at once, but the
// cover over the details stays until now.
void SelectCharacter::hideUiUnlocked() {
    hide(uiUnlocked);
    const int i = selectNumberCharacter;
    if ((i != 1 && i != 2) || get(kUnlockFlag[i]) != 1) return;
    if (effectBuydisplay) kv::destroy(kv::instantiate(effectBuydisplay), 0.1f);
    if (size_t(i) < characterDetail.size()) setActive(childOf(characterDetail[size_t(i)], kDetailLock), false);
}

// Takes the robot number, 1 to 3, not the index. It stores the new balance and level immediately,
// then leaves the part animation to update.
void SelectCharacter::UpgradeCharacter(int RobotNumber) {
    const int i = RobotNumber - 1;
    if (i < 0 || i > 2) return;
    const roster::Robot& robot = roster::kRobots[size_t(i)];
    batterySnapshot = get(keys::COINS);
    const int level = get(keys::RobotLevel(RobotNumber));
    if (level != 1 && level != 2) return;  // locked or finished
    // The current level picks the price: for Rade Rodu, level 1 reads entry 0 (1000) and level 2
    // reads entry 1 (1500).
    const int price = robot.upgradePrice[size_t(level - 1)];
    if (batterySnapshot < price) {
        // Kept for BatteryNotEnough, which takes no arguments and quotes this price beside the
        // balance.
        shortPrice_ = price;
        BatteryNotEnough();
        return;
    }
    set(keys::COINS, batterySnapshot - price);
    set(keys::RobotLevel(RobotNumber), level + 1);
    // This is the level before the upgrade, so 2 means the robot has just reached level 3.
    if (level == 2) {
        finishPanel(i);
        Level3Upgrade = true;
    } else {
        kv::GameObject* panel = upgradePanel(i);
        write(textOn(childOf(panel, kPrice)), std::to_string(robot.upgradePrice[1]));
        write(textOn(childOf(panel, kDescription)), std::string(robot.level3Text));
        Level2Upgrade = true;
        if (i == 1) {
            // Revi Rozu's group is taken down and put back up, so its panel redraws whole.
            if (characterDetail.size() > 1) hide(characterDetail[1]);
            selectCharacter(1);
        }
    }
    SetUpgradeButton();
}

void SelectCharacter::BatteryNotEnough() {
    showDialog("Your Battery is " + std::to_string(batterySnapshot) + ", you need " + std::to_string(shortPrice_) +
                   " Battery for this upgrade.",
               false);
}

kv::GameObject* SelectCharacter::storedModel() const {
    const int i = get(keys::CHOOSED_CHARACTER);
    if (i < 0 || size_t(i) >= characterDisplay.size()) return nullptr;
    // Finds the spawned copy by its prefab's name plus "(Clone)", so renaming the copy would break
    // both upgrade animations.
    return kv::find(characterDisplay[size_t(i)].name + "(Clone)");
}

namespace {
kv::GameObject* partsOf(kv::GameObject* model) { return childOf(childOf(model, 0), 0); }
}  // namespace

void SelectCharacter::SelectObjectForLevel2() {
    PPlayer = storedModel();
    kv::GameObject* parts = partsOf(PPlayer.get());
    Shoulder = childOf(parts, kShoulderPiece);
    LeftSho = childOf(parts, kShoulderMount);
}

// Called every frame while the level 3 animation runs, so the parts are looked up anew each time.
// The old guns are found by tag, the new ones by position in the parts group.
void SelectCharacter::SelectObjectForLevel3() {
    PPlayer = storedModel();
    kv::GameObject* parts = partsOf(PPlayer.get());
    rightHandGun = childOf(parts, kNewRightGun);
    rightHandGunTarget = childOf(parts, kRightGunMount);
    LeftHandGun = childOf(parts, kNewLeftGun);
    LeftHandGunTarget = childOf(parts, kLeftGunMount);
    leftoldgun = kv::findWithTag(tags::RobotLeftHand);
    rightoldgun = kv::findWithTag(tags::RobotRightHand);
}

void SelectCharacter::CC() {
    stepToward(rightHandGun.get(), rightHandGunTarget.get());
    stepToward(LeftHandGun.get(), LeftHandGunTarget.get());
}

void SelectCharacter::update() {
    if (developerKeys && kv::Input::getKeyDown(kv::Key::H)) remove(keys::RHINOGLOOM_STATS);

    if (Level2Upgrade) {
        SelectObjectForLevel2();
        stepToward(Shoulder.get(), LeftSho.get());
        // A missing piece or mount also ends the animation; otherwise the flag would stay set and
        // levelIndicator would keep waiting for it.
        if (arrived(Shoulder.get(), LeftSho.get()) || !Shoulder || !LeftSho) {
            if (kv::GameObject* s = Shoulder.get()) {
                // The effect is the shoulder piece's last child, so new children have to be added
                // before it.
                if (kv::GameObject* effect = s->childCount() ? s->child(s->childCount() - 1) : nullptr) {
                    effect->setActive(true);
                    kv::destroy(*effect, 2.0f);
                }
                if (auto* anim = s->getComponent<kv::ProceduralAnimation>()) anim->enabled = true;
            }
            Level2Upgrade = false;
        }
    }

    if (Level3Upgrade) {
        SelectObjectForLevel3();
        // The old guns drop away: taken off the model, they fall and are cleared once out of sight.
        for (kv::GameObject* old : {leftoldgun.get(), rightoldgun.get()}) {
            // A gun that already has a body was dropped on an earlier frame and must not be
            // detached or scheduled for removal again.
            if (!old || old->getComponent<kv::Body>()) continue;
            old->setParent(nullptr);
            auto& body = old->addComponent<kv::Body>();
            body.useGravity = true;
            body.drag = 5;
            // Without its tag the falling gun is no longer found by the lookup on the next frame.
            old->setTag("Untagged");
            kv::destroy(*old, 3.0f);
        }
        setActive(rightHandGun.get(), true);
        setActive(LeftHandGun.get(), true);
        if (arrived(rightHandGun.get(), rightHandGunTarget.get()) || !rightHandGun) {
            for (kv::GameObject* mount : {rightHandGunTarget.get(), LeftHandGunTarget.get()})
                if (kv::GameObject* effect = childOf(mount, 0)) {
                    effect->setActive(true);
                    kv::destroy(*effect, 2.0f);
                }
            Level3Upgrade = false;
        }
        // Each frame of the upgrade requests one CC step 0.7 seconds later, so the new guns hold
        // still at first while the old ones fall.
        invoke(&SelectCharacter::CC, 0.7f);
    }

    // Runs after both animations, so a flag cleared above lights the finished parts in the same
    // frame.
    levelIndicator();
}

// The parts a robot has fitted: level-1 arms, the level-2 shoulder cannon, the level-3 heavy
// arms that replace the first ones. What a level does not have is taken down, so switching from
// a finished robot to a new one does not leave the old parts lit.
void SelectCharacter::levelIndicator() {
    kv::GameObject* indicator = kv::findWithTag(tags::Level);
    if (!indicator) return;
    const int i = get(keys::CHOOSED_CHARACTER);
    if (i < 0 || i > 2) return;
    // The first robot has no unlock flag to check. A locked robot counts as level 0, which takes
    // all three part groups down.
    const int level = i == 0 || get(kUnlockFlag[i]) == 1 ? get(keys::RobotLevel(i + 1)) : 0;
    kv::GameObject *first = indicator->child(0), *second = indicator->child(1), *third = indicator->child(2);
    switch (level) {
        case 1: setActive(first, true), setActive(second, false), setActive(third, false); break;
        case 2:
            setActive(third, false);
            // While the shoulder piece is still travelling, the first two groups stay as they are;
            // the level 3 case waits in the same way.
            if (!Level2Upgrade) setActive(first, true), setActive(second, true);
            break;
        case 3:
            setActive(first, false);
            if (!Level3Upgrade) setActive(second, true), setActive(third, true);
            break;
        default: setActive(first, false), setActive(second, false), setActive(third, false); break;
    }
}

}  // namespace korvane
