#include "game/player/PlayerMotor.hpp"

#include <algorithm>
#include <cmath>

#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/SoundManager.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace korvane {

namespace {
float worldGravityY() {
    auto* world = kv::Engine::current().system<kv::PhysicsWorld>();
    return world ? world->gravity.y : -9.81f;
}
void setActive(kv::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void PlayerMotor::pose(bool run, bool jump, bool jumpFly) {
    if (auto* a = animator.get()) {
        a->setBool(params::run, run);
        a->setBool(params::jump, jump);
        a->setBool(params::jumpFly, jumpFly);
    }
}

int PlayerMotor::level() const { return gmScript ? gmScript->dificultLevel : 0; }
bool PlayerMotor::grounded() const { return controller && controller->isGrounded(); }
float PlayerMotor::health() const { return Healthbar ? float(Healthbar->fillAmount) : 1.0f; }

void PlayerMotor::start() {
    _instance = this;
    choosedNumCharacter = get(keys::CHOOSED_CHARACTER);

    controller = gameObject().getComponent<kv::CharacterMover>();
    if (!animator) animator = gameObject().getComponentInChildren<kv::Animator>(true);
    if (auto* gm = kv::find(names::GameManager)) gmScript = gm->getComponent<GameManager>();
    pointKilled_ = kv::find(names::PointKilled);
    if (auto* pk = pointKilled_.get()) playStop(pk->getComponent<kv::Animator>(), false);

    if (auto* wings = gameObject().child(3))
        if (auto* mine = wings->child(size_t(std::max(0, choosedNumCharacter))))
            wingsAnim = mine->getComponent<kv::Animator>();
    playStop(wingsAnim.get(), false);
    setActive(gameObject().child(0), false);

    if (auto* sounds = kv::find(names::Sounds)) soundManager = sounds->getComponent<SoundManager>();

    currentSpeed = speed;
    currentJumpforce = jumpForce;
    timeShield = durationShield;
    superSpeedTimer = superSpeedDuration;
    getFlyTimer = attackDuration;
    if (auto* shield = gameObject().child(0)) shieldAnim = shield->getComponent<kv::Animator>();
    if (auto* strip = kv::findWithTag(tags::NotifSpell)) getNotif = strip->getComponent<ListNotifiationsHorizontal>();
    max_jump = 2;
    countFly = canFly;
    max_jump += canFly;
}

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

void PlayerMotor::update() {
    const float dt = kv::Time::deltaTime();
    if (kv::Engine::current().activeScene().index == kTutorialScene) speed = currentSpeed = 7;
    if (died) {
        deathSteps();
        return;
    }
    if (endGamePlayer) endOfTrack();

    glm::vec3 p = transform().position();
    transform().setPosition({0, p.y, p.z});
    dropGoneNotices();


    moveVector.z = speed;
    speedUp();

    if (FlySkillItem) {
        const glm::vec3 at = transform().position();
        const glm::vec3 target{at.x, 3.15f, at.z};
        const float d = glm::distance(at, target);
        transform().setPosition(at + (target - at) * std::min(d, 1.0f));
    } else {
        moveVector.y += worldGravityY() * gravityScale * dt;
    }

    if (auto* c = controller.get()) c->move(moveVector * dt);

    // The ultimate's key handling shares this step; its W is the keyboard jump, and a game
    // controller's A button jumps the same way.
    if (kv::Input::getKeyDown(kv::Key::W) || kv::Input::getButtonDown("jump")) Jump();

    const bool onGround = grounded();
    if (onGround) {
        runDust();
        currentJump = 0;
        jumpForce = currentJumpforce;
    }
    if (onGround && moveVector.y < 0) {
        pose(true, false, false);
        if (auto* s = soundManager.get()) {
            s->PlaySound("RUN");
            s->setVolume(0.8f);
            s->setPitch(1.1f);
        }
    }
    if (moveVector.y > 0 && currentJump == 1) {
        shotGiant = false;
        pose(false, true, false);
    }
    if (moveVector.y > 0 && currentJump == 2) {
        shotGiant = true;
        pose(false, false, true);
    }
    if (onGround && moveVector.y < 0 && jumpEffectTime >= 2) landingDust(jumpEffect);
    if (onGround && moveVector.y < 0 && jumpEffectTime >= 1) landingDust(litleJumpEffect);

    if (currentJump == 0) {
        jumpEffectTime = 0;
        gravityScale = 2;
    } else {
        runEffTime = 0.1f;
    }

    playStop(wingsAnim.get(), wingsAnimExpired);

    shieldStep(dt);
    bootStep(dt);
    wingsStep(dt);
    cloudStep(dt);

    const int l = level();
    if (l > 30) {
        playStop(wingsAnim.get(), false);
        destroyEnemies();
    }
    if (l < 10) {
        if (FlySkillItem) {
            wingsAnimExpired = true;
        } else {
            wingsAnimExpired = false;
            if (transform().position().y > 5 && currentJump == 2) {
                gravityScale = 4;
                jumpForce = 11;
            } else if (currentJump == 1) {
                jumpForce = 13;
            } else {
                jumpForce = 11;
            }
        }
    }
    if (l >= 10) flightDisplay(l);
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
            s->setPitch(kv::Random::range(0.9f, 1.0f));
            s->PlaySound("JUMP");
        }
        pose(false, true, false);
        // The pitch changes after the sound has started: the first jump sounds lower.
        if (jumpEffectTime <= 1 && s) s->setPitch(kv::Random::range(0.7f, 0.8f));
    }
}

// ---- Timed states -------------------------------------------------------------------------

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
    setActive(group ? group->child(0) : nullptr, false);
    setActive(group ? group->child(1) : nullptr, true);
}
}  // namespace

void PlayerMotor::dropGoneNotices() {
    for (auto* list : {&listShieldlNotif, &listBootlNotif, &listWingslNotif, &listCloudlNotif})
        std::erase_if(*list, [](const kv::Ref<kv::GameObject>& n) { return !n; });
}

void PlayerMotor::shieldStep(float dt) {
    if (!shieldActive) return;
    setActive(gameObject().child(0), true);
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
        setActive(gameObject().child(0), false);
        timeShield = 0;
        kv::destroy(notice);
        shieldActive = false;
    }
}

void PlayerMotor::bootStep(float dt) {
    if (!SSActive) return;
    setActive(gameObject().child(4), true);
    superSpeedTimer -= dt;
    setFill(SpeedSountDown, superSpeedTimer / 5);
    if (superSpeedTimer <= 0) {
        superSpeedTimer = 0;
        speed = currentSpeed;
        setActive(gameObject().child(4), false);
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
            setActive(getNotifObj->child(2), true);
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

void PlayerMotor::runDust() {
    runEffTime += kv::Time::deltaTime();
    if (runEffTime <= 0.1f) return;
    const kv::Prefab& dust = SSActive ? superRunEffect : runEffect;
    if (dust) {
        const glm::vec3 p = transform().position();
        kv::instantiate(dust, {p.x, p.y - 0.4f, SSActive ? p.z + 0.5f : p.z});
    }
    runEffTime = 0;
}

void PlayerMotor::landingDust(const kv::Prefab& dust) {
    if (!dust) return;
    const glm::vec3 p = transform().position();
    kv::GameObject& clone = kv::instantiate(dust, p);
    clone.setParent(&gameObject());
    clone.transform().setPosition({p.x, -1.8f, p.z + 1});
}

void PlayerMotor::flightDisplay(int l) {
    if (haveSpell.empty() || !haveSpell[0]) return;
    displaySpell = haveSpell[0];
    kv::GameObject* group = displaySpell->child(4);
    kv::GameObject* ready = group ? group->child(0) : nullptr;
    kv::GameObject* spent = group ? group->child(1) : nullptr;
    kv::GameObject* label = ready ? ready->child(0) : nullptr;
    if (l <= 19) {
        if (label)
            if (auto* t = label->getComponent<kv::Text>()) t->text = countFlyText;
    } else {
        setActive(label, false);
    }
    if (attackFly) return;
    wingsAnimExpired = currentJump > 1;
    if (currentJump == max_jump) {
        countFly = canFly;
        setActive(ready, false);
        setActive(spent, true);
    } else {
        countFlyText = std::to_string(countFly) + "x";
        setActive(ready, true);
        setActive(spent, false);
        if (grounded()) countFly = canFly;
    }
}

void PlayerMotor::endOfTrack() {
    Jump();
    kv::Time::setTimeScale(0.2f);
    if (animator) {
        animator->setBool(params::run, false);
        animator->setBool(params::jump, true);
    }
    const float y = transform().position().y;
    if (y <= -0.6f) {
        if (jumpEffect) kv::instantiate(jumpEffect, transform().position());
        speed = 0;
        kv::Time::setTimeScale(1);
    }
    if (y <= -7.0f) {
        if (gmScript) gmScript->endPanelShow();
        kv::Log::write("EndScene");
        endGamePlayer = false;
    }
}

void PlayerMotor::destroyEnemies() {
    if (kv::GameObject* enemy = kv::findWithTag(tags::Enemy)) {
        if (jumpEffect) kv::instantiate(jumpEffect, enemy->transform().position());
        kv::destroy(enemy);
    }
}

void PlayerMotor::killAllEnemy() {
    for (kv::GameObject* e : kv::Engine::current().findAllWithTag(tags::Enemy)) kv::destroy(*e, 0.3f);
}

void PlayerMotor::deathSteps() {
    if (!deathCounted_) {
        deathCounted_ = true;
        increment(keys::GameCounter);
    }
    if (auto* s = soundManager.get()) s->deadPlayerSound();
    gameObject().setActive(false);
    kv::Time::setTimeScale(1);
    if (auto* pk = pointKilled_.get()) playStop(pk->getComponent<kv::Animator>(), false);
    if (gmScript) gmScript->savePoint();
}

void PlayerMotor::onTriggerEnter(kv::Collider& other) {
    const kv::GameObject& o = other.gameObject();
    const std::string& tag = o.tag();
    if (tag == "HitHeadGiant" && shotGiant) {
        // The giant's own death comes with the enemies; the head hit already ends the jump bonus.
        shotGiant = false;
    }
    if (tag == "HitBodyGiant" && !SSActive) died = true;
    if (tag == "TRAP_CRYSTAL") died = true;
    if (tag == "Urban_trace" && !SSActive) trapWear();
    if (tag == "Enemy" && !SSActive) died = true;
    if (tag == "WALL_END") endGamePlayer = true;
}

void PlayerMotor::trapWear() {
    cn = 5;
    invoke(&PlayerMotor::AA, 0.0f);
    static constexpr float kWear[] = {0.2f, 0.15f, 0.1f};
    const float wear = kWear[std::clamp(choosedNumCharacter, 0, 2)];
    if (auto* bar = Healthbar.get()) {
        bar->fillAmount = std::clamp(bar->fillAmount - wear, 0.0f, 1.0f);
        if (bar->fillAmount <= 0) died = true;
        setActive(HealthbarAnimaiton.get(), bar->fillAmount <= 0.4f);
    }
}

void PlayerMotor::FillHelthbar() {
    if (auto* bar = Healthbar.get()) bar->fillAmount = 1;
}

// The hurt look of the chosen robot's body: the emission keyword for the first robot, a shader
// swap for the other two.
void PlayerMotor::hurtLook(bool on) {
    const size_t i = size_t(std::clamp(choosedNumCharacter, 0, 2));
    if (i >= mat1.size() || !mat1[i]) return;
    if (i == 0) {
        if (on)
            mat1[i]->enableKeyword("_EMISSION");
        else
            mat1[i]->disableKeyword("_EMISSION");
    } else {
        mat1[i]->shaderName = on ? "Mobilex/Standard" : "Legacy Shaders/Self-Illumin/Diffuse";
    }
}

void PlayerMotor::AA() {
    hurtLook(true);
    invoke(&PlayerMotor::BB, 0.11f);
}

void PlayerMotor::BB() {
    cn -= 1;
    hurtLook(false);
    if (cn != 0)
        invoke(&PlayerMotor::AA, 0.11f);
    else
        cancelInvoke(&PlayerMotor::AA);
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
