#include "game/player/PlayerMotor.hpp"

#include <algorithm>
#include <cmath>

#include "game/audio/GameClips.hpp"
#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/common/ShortText.hpp"
#include "game/player/SoundManager.hpp"
#include "game/run/GameManager.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

// The robot's movement: speed by level, jumps and flight, the flight display, dust and swipes.

namespace korvane {

void PlayerMotor::speedUp() {
    if (SSActive || FlySkillItem || attackFly) return;
    const int l = level();
    float s;
    if (l <= 0) return;
    if (l <= 2) s = 6;
    else if (l <= 4) s = 8;
    else if (l <= 6) s = 9;
    else if (l <= 8) s = 10;
    else if (l <= 10) s = 11;
    else s = 13;
    speed = currentSpeed = s;
}

void PlayerMotor::Jump() {
    const int l = level();
    const bool cloud = attackFly;
    if (l < 10 || l > 30 || cloud) {
        max_jump = 2;
        jumpEffectTime += 1;
        if (currentJump <= 1) {
            currentJump += 1;
            moveVector.y = jumpForce;
            pose(false, true, false);
        }
    }
    if (l >= 10 && l <= 19 && !cloud) {
        jumpEffectTime += 1;
        if (currentJump < max_jump) {
            currentJump += 1;
            moveVector.y = jumpForce;
        }
        if (currentJump >= 2) {
            jumpForce = 5;
            if (currentJump > 2 && !FlySkillItem) countFly -= 1;
        }
        pose(false, true, false);
    }
    if (((l >= 20 && l <= 30) || FlySkillItem) && !cloud) {
        moveVector.y = jumpForce;
        currentJump += 1;
        jumpEffectTime += 1;
        if (currentJump >= 2) {
            jumpForce = 5;
            currentJump = 2;
            jumpEffectTime = 2;
        }
        pose(false, true, false);
    }
    if (jumpEffectTime <= 2) {
        auto* s = soundManager.get();
        if (s) {
            s->setPitch(kv::Random::decoration().range(0.9f, 1.0f));
            s->PlaySound(clips::JUMP);
        }
        pose(false, true, false);
        // The pitch changes after the sound has started: the first jump sounds lower.
        if (jumpEffectTime <= 1 && s) s->setPitch(kv::Random::decoration().range(0.7f, 0.8f));
    }
}

// Free flight has no top of its own: flapping on, the robot would climb past where the camera
// stops following and the track under it would leave the screen. It flies on level there.
void PlayerMotor::holdUnderCeiling() {
    const glm::vec3 p = transform().position();
    if (p.y <= flightCeiling) return;
    transform().setPosition({p.x, flightCeiling, p.z});
    moveVector.y = std::min(moveVector.y, 0.0f);
}

void PlayerMotor::runDust() {
    runEffTime += kv::Time::deltaTime();
    if (runEffTime <= 0.1f) return;
    const kv::Prefab& dust = SSActive ? superRunEffect : runEffect;
    if (dust) {
        const glm::vec3 p = transform().position();
        worldClone(dust, {p.x, p.y - 0.4f, SSActive ? p.z + 0.5f : p.z});
    }
    runEffTime = 0;
}

void PlayerMotor::landingDust(const kv::Prefab& dust) {
    if (!dust) return;
    const glm::vec3 p = transform().position();
    kv::GameObject& clone = worldClone(dust, p);
    clone.setParent(&gameObject());
    clone.transform().setPosition({p.x, -1.8f, p.z + 1});
}

void PlayerMotor::landingSound(bool onGround, float dt) {
    // A frame or two off the ground at a tile's seam is no flight: only a real touchdown knocks.
    constexpr float kFlightSeconds = 0.15f;
    if (!onGround) {
        airTime_ += dt;
        return;
    }
    if (airTime_ >= kFlightSeconds)
        if (auto* s = soundManager.get()) s->landSound();
    airTime_ = 0;
}

void PlayerMotor::flightDisplay(int l) {
    if (haveSpell.empty() || !haveSpell[0]) return;
    displaySpell = haveSpell[0];
    // The scene keeps it hidden until flight begins; from here on the player reads the flaps left.
    show(displaySpell, true);
    kv::GameObject* looks = childAt(displaySpell.get(), FlightDisplayChild::Looks);
    kv::GameObject* ready = childAt(looks, FlightLooksChild::Ready);
    kv::GameObject* spent = childAt(looks, FlightLooksChild::Spent);
    kv::GameObject* label = childAt(ready, FlightReadyChild::Count);
    if (l <= 19) {
        if (label)
            showText(label->getComponent<kv::Text>(), countFlyText);
    } else {
        show(label, false);
    }
    if (attackFly) return;
    wingsAnimExpired = currentJump > 1;
    if (currentJump == max_jump) {
        countFly = canFly;
        show(ready, false);
        show(spent, true);
    } else {
        const ShortText flaps = ShortText().whole(countFly).add("x");
        if (countFlyText != flaps.view()) countFlyText.assign(flaps.view());
        show(ready, true);
        show(spent, false);
        if (grounded()) countFly = canFly;
    }
}

void PlayerMotor::Swipe() {
    if (kv::Input::touchCount() == 0) return;
    const kv::Touch t = kv::Input::getTouch(0);
    if (t.phase == kv::TouchPhase::Began) swipeStart_ = t.position;
    if (t.phase != kv::TouchPhase::Ended) return;
    glm::vec2 d = t.position - swipeStart_;
    if (glm::length(d) == 0) return;
    d = glm::normalize(d);
    const bool upright = d.x > -0.5f && d.x < 0.5f;
    const bool level = d.y > -0.5f && d.y < 0.5f;
    if (d.y > 0 && upright) {
        Jump();
        kv::Log::write("up swipe");
    }
    if (d.y < 0 && upright) kv::Log::write("down swipe");
    if (d.x < 0 && level) kv::Log::write("left swipe");
    if (d.x > 0 && level) kv::Log::write("right swipe");
}

}  // namespace korvane
