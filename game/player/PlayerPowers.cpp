/*
 * Runs four timed powers, each as a switch, a timer in seconds and a step that update() calls
 * every frame. A step returns at once while its switch is off; otherwise it counts down, draws the
 * time left and, at zero, puts things back and clears the switch. The powers share speed, which
 * they set from the base in currentSpeed, and the cloud's attackFly overrules the boot and the
 * wings. Power() and Powerwing() start a power from the stored counts.
 */
#include "game/player/PlayerMotor.hpp"

#include <algorithm>

#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/WorldClone.hpp"

// The robot's timed powers: the shield, the speed boot, the wings and a black cloud's hit, each
// with its notice and countdown, and the stored boosts and wings that start them.

namespace korvane {

namespace {
// New notices are inserted at the front, so this is the newest one, or null when the list is
// empty.
kv::GameObject* first(const std::vector<kv::Ref<kv::GameObject>>& notices) {
    return notices.empty() ? nullptr : notices.front().get();
}
void fillOf(kv::GameObject* notice, float amount) {
    if (kv::GameObject* bar = childAt(notice, NoticeChild::Countdown))
        if (auto* image = bar->getComponent<kv::Image>()) image->fillAmount = amount;
}
void setFill(const kv::Ref<kv::Image>& image, float amount) {
    if (auto* i = image.get()) i->fillAmount = amount;
}
// Flight used up, on a notice's wings icon or on the flight display.
template <class Look>
void showSpent(kv::GameObject* looks, Look available, Look spent) {
    show(childAt(looks, available), false);
    show(childAt(looks, spent), true);
}
}  // namespace

// The strip removes its notices by itself after five seconds, so these lists can hold references
// to objects that are gone. update() calls this ahead of the steps, which then find a live notice
// at the front.
void PlayerMotor::dropGoneNotices() {
    for (auto* list : {&listShieldlNotif, &listBootlNotif, &listWingslNotif, &listCloudlNotif})
        std::erase_if(*list, [](const kv::Ref<kv::GameObject>& n) { return !n; });
}

void PlayerMotor::shieldStep(float dt) {
    if (!shieldActive) return;
    show(childAt(&gameObject(), RobotChild::Shield), true);
    timeShield -= dt;
    kv::GameObject* notice = first(listShieldlNotif);
    // The bar is full at 5 seconds, whatever durationShield says: 2.5 seconds left fill half of
    // it.
    fillOf(notice, timeShield / 5);
    if (auto* a = shieldAnim.get()) {
        // Between 2 and 3 seconds neither block writes, so the animator keeps the flags it had: at
        // 2.5 a shield running down still plays.
        if (timeShield <= 2) {
            a->setBool(params::Play, false, shieldLooks_[0]);
            a->setBool(params::Stop, false, shieldLooks_[1]);
            a->setBool(params::Expired, true, shieldLooks_[2]);
        }
        if (timeShield >= 3) {
            a->setBool(params::Play, true, shieldLooks_[0]);
            a->setBool(params::Stop, false, shieldLooks_[1]);
            a->setBool(params::Expired, false, shieldLooks_[2]);
        }
    }
    if (timeShield <= 0) {
        show(childAt(&gameObject(), RobotChild::Shield), false);
        // The timer stays at 0, so whoever sets shieldActive must refill timeShield too, or the
        // shield ends on its next step.
        timeShield = 0;
        removeNotice(notice);
        shieldActive = false;
    }
}

void PlayerMotor::bootStep(float dt) {
    if (!SSActive) return;
    show(childAt(&gameObject(), RobotChild::SpeedBoot), true);
    superSpeedTimer -= dt;
    setFill(SpeedSountDown, superSpeedTimer / 5);
    if (superSpeedTimer <= 0) {
        superSpeedTimer = 0;
        // speedUp() stays out while SSActive is set, so the base speed is put back here before the
        // switch clears.
        speed = currentSpeed;
        show(childAt(&gameObject(), RobotChild::SpeedBoot), false);
        removeNotice(first(listBootlNotif));
        SSActive = false;
    }
}

void PlayerMotor::wingsStep(float dt) {
    if (!FlySkillItem) return;
    itemFlyTimer -= dt;
    setFill(FlyCoundDown, itemFlyTimer / 5);
    countFly = max_jump;
    // Flapping every frame keeps the robot up without a key press. Jump() sets the jump pose, so
    // the pose is cleared after it to leave the powered jump showing.
    Jump();
    if (auto* a = animator.get()) a->setBool(params::jumpWithpower, true, powerJumpLook_);
    pose(false, false, false);
    kv::GameObject* notice = first(listWingslNotif);
    if (attackFly) {
        // Under a cloud the wings lose their remaining time but FlySkillItem stays on. Once
        // attackFly clears, the next step finds the timer below zero and ends the flight through
        // the other branch.
        itemFlyTimer = 0;
        showSpent(childAt(notice, NoticeChild::Wings), NoticeWingsChild::Active, NoticeWingsChild::Spent);
    } else if (itemFlyTimer <= 0) {
        speed = currentSpeed;
        removeNotice(notice);
        itemFlyTimer = 0;
        FlySkillItem = false;
        if (auto* a = animator.get()) a->setBool(params::jumpWithpower, false);
        pose(true, false, false);
    }
}

void PlayerMotor::cloudStep(float dt) {
    if (!attackFly) return;
    getFlyTimer -= dt;
    wingsAnimExpired = false;
    // flightDisplay() returns before choosing between these two looks while attackFly is set, so
    // the spent look holds until the cloud's hit is over.
    showSpent(childAt(displaySpell.get(), FlightDisplayChild::Looks), FlightLooksChild::Ready, FlightLooksChild::Spent);
    kv::GameObject* notice = first(listCloudlNotif);
    fillOf(notice, getFlyTimer / 5);
    if (kv::GameObject* label = childAt(childAt(notice, NoticeChild::Cloud), NoticeCloudChild::Count))
        if (auto* t = label->getComponent<kv::Text>()) t->text = std::to_string(countCloud) + "x";
    if (getFlyTimer <= 0) {
        speed = currentSpeed;
        removeNotice(notice);
        countCloud = 0;
        getFlyTimer = 0;
        max_jump += countFly;
        attackFly = false;
    }
}

// Adds to currentSpeed, not to speed, so repeated calls do not pile up: with a base of 10 and
// superSpeed 6, both calls made through Power() give 16.
void PlayerMotor::SuperSpeedActive() {
    if (!attackFly) speed = currentSpeed + superSpeed;
}
// Has no attackFly test, unlike its neighbours, since the slowdown is the cloud's own: a base of
// 10 drops to 6.
void PlayerMotor::decreaseSpeedActive() { speed = currentSpeed + decreaseSpeed; }
void PlayerMotor::flySpeedActive() {
    if (!attackFly) speed = currentSpeed + flySpeed;
}

// A boot from the stored boosts takes its notice only to drop it again: its countdown is the
// boot's own image.
void PlayerMotor::getNotifSpell() {
    if (SSActive) return;
    if (auto* strip = getNotif.get()) {
        strip->CloneUiInformation();
        getListCountNotif = strip->listCount;
        if (!strip->listNotif.empty() && strip->listNotif.front()) {
            getNotifObj = strip->listNotif.front();
            getNotifObj->name = itemName;
            listBootlNotif.insert(listBootlNotif.begin(), getNotifObj);
            show(childAt(getNotifObj.get(), NoticeChild::Boot), true);
        }
        strip->DisableNotificationOfBoost();
    }
    SuperSpeedActive();
}

void PlayerMotor::powerBurst() {
    if (!shieldEffect) return;
    const glm::vec3 p = transform().position();
    // The burst sits at y -2 even when the robot is in the air, and goes after three seconds.
    kv::GameObject& burst = worldClone(shieldEffect, {p.x, -2, p.z});
    worldDestroy(burst, 3);
}

void PlayerMotor::Power() {
    // Must come before SSActive is set, because getNotifSpell() returns at once during a boost. A
    // second boost thus makes no new notice and only refills the timer: with 2 seconds left it
    // goes back to superSpeedDuration, not beyond.
    getNotifSpell();
    SSActive = true;
    superSpeedTimer = superSpeedDuration;
    set(keys::Boost, get(keys::Boost) - 1);
    powerBurst();
    SuperSpeedActive();
}

void PlayerMotor::Powerwing() {
    FlySkillItem = true;
    // Refilled along with the switch, since wingsStep() leaves the timer at 0 and would end the
    // flight on its next step.
    itemFlyTimer = 5;
    set(keys::Wing, get(keys::Wing) - 1);
    powerBurst();
}

}  // namespace korvane
