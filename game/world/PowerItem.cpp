/*
 * Finds the robot and the notice strip once in start, turns the item every update, and hands a
 * touch by the player to the subclass's taken. The notice and flash helpers do nothing when the
 * strip or the effect is absent.
 */
#include "game/world/PowerItem.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

void PowerItem::start() {
    player = kv::findWithTag(tags::Player);
    if (auto* p = player.get()) _player = p->getComponent<PlayerMotor>();
    parentNotifEnemies = kv::findWithTag(tags::NotifSpell);
    if (auto* strip = parentNotifEnemies.get()) getNotif = strip->getComponent<ListNotifiationsHorizontal>();
}

void PowerItem::update() {
    kv::Transform& t = transform();
    // Multiplying on the left turns about the parent's vertical axis even if the item is tilted;
    // 60 frames make 300 degrees, whatever time they take.
    t.setLocalRotation(glm::angleAxis(glm::radians(kTurnDegreesPerFrame), glm::vec3(0, 1, 0)) * t.localRotation());
}

void PowerItem::onTriggerEnter(kv::Collider& other) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    if (PlayerMotor* robot = _player.get()) taken(*robot);
}

void PowerItem::takeNotice(std::vector<kv::Ref<kv::GameObject>>& list, size_t iconChild) {
    auto* strip = getNotif.get();
    if (!strip) return;
    strip->CloneUiInformation();
    // The clone call's result is read from the front of the strip's list.
    if (strip->listNotif.empty() || !strip->listNotif.front()) return;
    getNotifObj = strip->listNotif.front();
    getNotifObj->name = itemName;
    list.insert(list.begin(), getNotifObj);
    if (auto* icon = getNotifObj->child(iconChild)) icon->setActive(true);
}

void PowerItem::flash(PlayerMotor& robot) {
    if (!robot.shieldEffect) return;
    const glm::vec3 p = robot.transform().position();
    kv::GameObject& burst = spawn(robot.shieldEffect, p);
    // The height is fixed, so a robot in mid-jump does not lift the burst.
    burst.transform().setPosition({p.x, -2, p.z});
    despawn(burst, 3);
}

}  // namespace korvane
