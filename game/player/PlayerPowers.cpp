#include "game/player/PlayerMotor.hpp"

#include <algorithm>

#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"

// The robot's timed powers: the shield, the speed boot, the wings and a black cloud's hit, each
// with its notice and countdown, and the stored boosts and wings that start them.

namespace korvane {

namespace {
kv::GameObject* first(const std::vector<kv::Ref<kv::GameObject>>& notices) {
    return notices.empty() ? nullptr : notices.front().get();
}
void fillOf(kv::GameObject* notice, float amount) {
    if (kv::GameObject* bar = notice ? notice->child(5) : nullptr)
        if (auto* image = bar->getComponent<kv::Image>()) image->fillAmount = amount;
}
void setFill(const kv::Ref<kv::Image>& image, float amount) {
    if (auto* i = image.get()) i->fillAmount = amount;
}
// The wings look of a notice or of the flight display: child 0 of child 4 available, child 1 spent.
void showFlightSpent(kv::GameObject* holder) {
    kv::GameObject* group = holder ? holder->child(4) : nullptr;
    show(group ? group->child(0) : nullptr, false);
    show(group ? group->child(1) : nullptr, true);
}
}  // namespace

void PlayerMotor::dropGoneNotices() {
    for (auto* list : {&listShieldlNotif, &listBootlNotif, &listWingslNotif, &listCloudlNotif})
        std::erase_if(*list, [](const kv::Ref<kv::GameObject>& n) { return !n; });
}

void PlayerMotor::shieldStep(float dt) {
    if (!shieldActive) return;
    show(gameObject().child(0), true);
    timeShield -= dt;
    kv::GameObject* notice = first(listShieldlNotif);
    fillOf(notice, timeShield / 5);
    if (auto* a = shieldAnim.get()) {
        if (timeShield <= 2) {
            a->setBool(params::Play, false);
            a->setBool(params::Stop, false);
            a->setBool(params::Expired, true);
        }
        if (timeShield >= 3) {
            a->setBool(params::Play, true);
            a->setBool(params::Stop, false);
            a->setBool(params::Expired, false);
        }
    }
    if (timeShield <= 0) {
        show(gameObject().child(0), false);
        timeShield = 0;
        kv::destroy(notice);
        shieldActive = false;
    }
}

void PlayerMotor::bootStep(float dt) {
    if (!SSActive) return;
    show(gameObject().child(4), true);
    superSpeedTimer -= dt;
    setFill(SpeedSountDown, superSpeedTimer / 5);
    if (superSpeedTimer <= 0) {
        superSpeedTimer = 0;
        speed = currentSpeed;
        show(gameObject().child(4), false);
        kv::destroy(first(listBootlNotif));
        SSActive = false;
    }
}

void PlayerMotor::wingsStep(float dt) {
    if (!FlySkillItem) return;
    itemFlyTimer -= dt;
    setFill(FlyCoundDown, itemFlyTimer / 5);
    countFly = max_jump;
    Jump();
    if (auto* a = animator.get()) a->setBool(params::jumpWithpower, true);
    pose(false, false, false);
    kv::GameObject* notice = first(listWingslNotif);
    if (attackFly) {
        itemFlyTimer = 0;
        showFlightSpent(notice);
    } else if (itemFlyTimer <= 0) {
        speed = currentSpeed;
        kv::destroy(notice);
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
    showFlightSpent(displaySpell.get());
    kv::GameObject* notice = first(listCloudlNotif);
    fillOf(notice, getFlyTimer / 5);
    if (kv::GameObject* icon = notice ? notice->child(3) : nullptr)
        if (kv::GameObject* label = icon->child(0))
            if (auto* t = label->getComponent<kv::Text>()) t->text = std::to_string(countCloud) + "x";
    if (getFlyTimer <= 0) {
        speed = currentSpeed;
        kv::destroy(notice);
        countCloud = 0;
        getFlyTimer = 0;
        max_jump += countFly;
        attackFly = false;
    }
}

void PlayerMotor::SuperSpeedActive() {
    if (!attackFly) speed = currentSpeed + superSpeed;
}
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
            show(getNotifObj->child(2), true);
        }
        strip->DisableNotificationOfBoost();
    }
    SuperSpeedActive();
}

void PlayerMotor::powerBurst() {
    if (!shieldEffect) return;
    const glm::vec3 p = transform().position();
    kv::GameObject& burst = kv::instantiate(shieldEffect, p);
    burst.transform().setPosition({p.x, -2, p.z});
    kv::destroy(burst, 3);
}

void PlayerMotor::Power() {
    getNotifSpell();
    SSActive = true;
    superSpeedTimer = superSpeedDuration;
    set(keys::Boost, get(keys::Boost) - 1);
    powerBurst();
    SuperSpeedActive();
}

void PlayerMotor::Powerwing() {
    FlySkillItem = true;
    itemFlyTimer = 5;
    set(keys::Wing, get(keys::Wing) - 1);
    powerBurst();
}

}  // namespace korvane
