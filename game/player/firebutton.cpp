/*
 * Fires volleys from the robot's mounts for as long as a pointer, Space or the pad button is held.
 * start() settles the level and the bullet index once from stored keys; after that the three
 * inputs go through hold(), which starts and stops the repeating FireMe(). FireMe() finds the
 * mounts by tag for each volley, spawns through launch() and then pushes the shots. Disabling the
 * component forgets the held inputs and stops the repeat.
 */
#include "game/player/firebutton.hpp"

#include "game/common/Spawn.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Body.hpp"

namespace korvane {

namespace {
// A push lasts one physics step, so a projectile leaves at force x step / mass.
void push(kv::GameObject* shot, glm::vec3 direction, float force) {
    if (!shot) return;
    if (auto* body = shot->getComponent<kv::Body>()) {
        body->velocity = glm::vec3(0);  // a reused projectile keeps nothing of its last flight
        body->addForce(direction * force);
    }
}
glm::vec3 facing(const kv::GameObject* o) { return o ? o->transform().forward() : glm::vec3(0, 0, 1); }
}  // namespace

// Each character owns three consecutive entries, one per level: character 2 at level 3 gives 3 * 2
// + 3 - 1 = 8. A level outside 1 to 3 falls back to entry 0.
int firebutton::bulletNumberFor(int character, int level) {
    if (level < 1 || level > 3) return 0;
    return 3 * character + level - 1;
}

// Works from the same character and level as start(), so the one prefab listed is the one FireMe()
// will spawn; a change to the choice must be made in both places.
void firebutton::clonedTemplates(TemplateList& out) const {
    const int character = get(keys::CHOOSED_CHARACTER);
    const int number = bulletNumberFor(character, runRobotLevel(character + 1));
    if (number >= 0 && size_t(number) < fire.size()) out.push_back(&fire[size_t(number)]);
}

void firebutton::start() {
    RobotNumber = get(keys::CHOOSED_CHARACTER) + 1;
    RobotLevel = runRobotLevel(RobotNumber);
    BulletNumber = bulletNumberFor(RobotNumber - 1, RobotLevel);
    if (auto* player = kv::findWithTag(tags::Player)) robot_ = player->getComponent<PlayerMotor>();
}

void firebutton::update() {
    if (kv::Input::getKeyDown(kv::Key::Space)) hold(key_, true);
    if (kv::Input::getKeyUp(kv::Key::Space)) hold(key_, false);
    if (kv::Input::getButtonDown("fire")) hold(pad_, true);
    if (kv::Input::getButtonUp("fire")) hold(pad_, false);
}

void firebutton::onPointerDown(const kv::PointerEvent&) { hold(pointer_, true); }
void firebutton::onPointerUp(const kv::PointerEvent&) { hold(pointer_, false); }

// A release can go unseen while disabled; a flag left true would make the next press look like a
// second source and start nothing.
void firebutton::onDisable() {
    pointer_ = key_ = pad_ = false;
    cancelInvoke(&firebutton::FireMe);
}

// Whichever source goes down first starts the volleys; they stop when the last one lets go.
void firebutton::hold(bool& source, bool down) {
    if (source == down) return;
    const bool wasHeld = held();
    source = down;
    // With the pointer down first, a volley leaves at once; Space going down then changes nothing,
    // the pointer's release keeps the fire going because Space still holds, and Space's release
    // cancels it.
    if (!wasHeld && held()) {
        FireMe();
        invokeRepeating(&firebutton::FireMe, kPeriod, kPeriod);
    } else if (wasHeld && !held()) {
        cancelInvoke(&firebutton::FireMe);
    }
}

// Indexes fire unchecked, so FireMe() tests the index and the prefab before calling it.
kv::GameObject* firebutton::launch(kv::GameObject& mount, const kv::GameObject& orientation) {
    return &spawn(fire[size_t(BulletNumber)], mount.transform().position(), orientation.transform().rotation());
}

void firebutton::FireMe() {
    if (PlayerMotor* r = robot_.get(); r && r->died) return;
    if (BulletNumber < 0 || size_t(BulletNumber) >= fire.size() || !fire[size_t(BulletNumber)]) return;
    kv::GameObject* leftHand = kv::findWithTag(tags::RobotLeftHand);
    kv::GameObject* rightHand = kv::findWithTag(tags::RobotRightHand);
    if (!leftHand || !rightHand) return;
    // Levels 1 and 3 launch no shoulder shots, so references from an earlier volley must not
    // linger.
    leftSho = RightSho = nullptr;
    switch (RobotLevel) {
        case 1:
            left = launch(*leftHand, *leftHand);
            Right = launch(*rightHand, *rightHand);
            push(left.get(), facing(left.get()), 1200);
            push(Right.get(), facing(Right.get()), 1200);
            break;
        case 2: {
            kv::GameObject* rightShoulder = kv::findWithTag(tags::RightShoulder);
            kv::GameObject* leftShoulder = kv::findWithTag(tags::LeftShoulder);
            // Checked before the first launch, so a missing shoulder means no volley rather than
            // half of one.
            if (!rightShoulder || !leftShoulder) return;
            left = launch(*leftHand, *leftHand);
            Right = launch(*rightHand, *rightHand);
            leftSho = launch(*rightShoulder, *rightShoulder);
            RightSho = launch(*leftShoulder, *leftShoulder);
            // The shoulders throw along the hands' lines, so the whole volley follows the aim.
            push(left.get(), facing(left.get()), 1500);
            push(leftSho.get(), facing(left.get()), 1500);
            push(Right.get(), facing(Right.get()), 1500);
            push(RightSho.get(), facing(Right.get()), 1500);
            break;
        }
        case 3:
            left = launch(*leftHand, *leftHand);
            // Takes the left hand's rotation, so both shots fly parallel.
            Right = launch(*rightHand, *leftHand);
            push(left.get(), facing(left.get()), 1800);
            push(Right.get(), facing(Right.get()), 1800);
            break;
        default:
            return;
    }
    if (auto* sound = shotSound.get()) sound->playOneShot(sound->clip, 0.6f);
}

}  // namespace korvane
