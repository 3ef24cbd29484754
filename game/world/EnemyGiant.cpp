/*
 * Walks the giant towards lower z and keeps its notice showing the gap to the robot. Each enable
 * resets its life flags, draws a new speed and claims a notice from the strip. It leaves by
 * falling, by being passed, or through Died, which is reached from the die flag or the shield and
 * pays the reward once.
 */
#include "game/world/EnemyGiant.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/common/ShortText.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemyDamage.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Engine.hpp"
#include "game/world/EnemyRandom.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"

namespace korvane {

// Twenty world units count as one metre, so a gap of 130 reads 6.5m. The flying sword uses the
// same text, which keeps the strip's distances comparable.
ShortText noticeDistanceText(float gap) {
    ShortText t;
    t.tenths(gap / 20.0f).add("m");
    return t;
}
std::string noticeDistance(float gap) { return std::string(noticeDistanceText(gap).view()); }

void EnemyGiant::onEnable() {
    if (!player) player = kv::findWithTag(tags::Player);
    if (auto* p = player.get(); p && !_player) _player = p->getComponent<PlayerMotor>();
    if (!controller) controller = gameObject().getComponent<kv::CharacterMover>();
    speed = enemyRandom().range(2.0f, 3.0f);
    die = dead_ = leaving_ = false;
    if (!giantPosObj) giantPosObj = kv::find(names::distanceGiantText);
    if (auto* d = giantPosObj.get()) animatorDistance = d->getComponent<kv::Animator>();
    if (!gameManager)
        if (auto* gm = kv::find(names::GameManager)) gameManager = gm->getComponent<GameManager>();
    if (!parentNotifEnemies) parentNotifEnemies = kv::findWithTag(tags::NotifEnemies);
    if (auto* strip = parentNotifEnemies.get(); strip && !getNotif)
        getNotif = strip->getComponent<ListNotifiationsHorizontal>();
    // The old reference is dropped first, so if the strip supplies nothing, this giant does not
    // write into a notice from an earlier life.
    getNotifObj.reset();
    reward = 2;
    bublePointOffsetPos = {2, 1.5f, 0};
    if (auto* strip = getNotif.get()) {
        strip->CloneUiInformation();
        if (!strip->listNotif.empty() && strip->listNotif.front()) {
            getNotifObj = strip->listNotif.front();
            show(getNotifObj->child(size_t(EnemyNoticeSlot::GiantIcon)), true);
            show(getNotifObj->child(size_t(EnemyNoticeSlot::SwordIcon)), false);
        }
    }
}

void EnemyGiant::update() { Moving(); }

void EnemyGiant::Moving() {
    // A dying giant no longer moves or updates its notice. Died may be called on every frame here
    // and relies on its own guard.
    if (die) {
        Died();
        return;
    }
    moveVector = {0, 0, -speed};
    if (auto* c = controller.get()) c->move(moveVector * kv::Time::deltaTime());
    const float z = transform().position().z;
    // Without a player the gap is 0, so the notice is removed below.
    const float playerZ = player ? player->transform().position().z : z;
    giantPos = z - playerZ;
    const ShortText shown = noticeDistanceText(giantPos);
    // The stored string is rewritten just when the visible text changes, not on every frame.
    if (giantPosText != shown.view()) giantPosText.assign(shown.view());
    if (!leaving_ && z < playerZ) {
        leaving_ = true;
        worldDestroy(gameObject(), 2);
    }
    // A giant that has dropped to height -2 or lower is removed with its notice, without effect or
    // reward.
    if (transform().position().y <= -2) {
        removeNotice(getNotifObj.get());
        worldDestroy(gameObject());
        return;
    }
    // The notice ends 13 units ahead of the robot, the same limit the flying sword uses.
    if (z < playerZ + 13)
        removeNotice(getNotifObj.get());
    else
        showText(childText(getNotifObj.get(), size_t(EnemyNoticeSlot::Distance)), giantPosText);
}

// Projectiles hitting the giant are spent here; its hit points are counted by BigEnemyPoint.
void EnemyGiant::onTriggerEnter(kv::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == kProjectileTags[0] || tag == kProjectileTags[1]) worldDestroy(other.gameObject());
    if (other.gameObject().compareTag(tags::Shield)) Died();
}

// A head kill pays its own reward; it is not counted for the combo.
void EnemyGiant::Died() {
    if (dead_) return;
    // Set before the hit points are consulted, so every later call stops at the check above. If
    // they are already gone, this method adds no effect, coins or removal of its own.
    dead_ = true;
    // The shield meets the hit points too: the giant dies once, by whichever came first.
    if (auto* points = gameObject().getComponent<EnemyHitPoints>(); points && points->gone()) return;
    const glm::vec3 at = transform().position();
    cloneIfAny(deadEffect, at);
    if (gameManager) gameManager->countCoin += reward;
    rewardBubble(bublePoint, at + bublePointOffsetPos, "+" + std::to_string(reward));
    worldDestroy(gameObject());
}

}  // namespace korvane
