/*
 * Runs the state of one run: level, distance, Battery, the death panels and the ways back into a
 * new run. start() gathers the scene's objects and picks the starting row; update() then either
 * advances the run or, once the player has died, hands the frame to the death sequence. ComeBack()
 * and RestartLevel() pass their choice to the next run through stored keys, which
 * chooseStartingRow() reads after the scene has loaded again.
 */
#include "game/run/GameManager.hpp"

#include <cmath>

#include <fmt/format.h>

#include "game/common/SceneLookup.hpp"
#include "game/common/SceneRefs.hpp"
#include "game/common/ShortText.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/CameraShake.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/LevelTable.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneList.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/theme.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/QualitySettings.hpp"

namespace korvane {

namespace {
// Rounds to the nearest whole number, halves away from zero: 12.5 shows as 13.
long wholeNumber(float v) { return long(std::lround(v)); }
}  // namespace

void GameManager::start() {
    instance = this;
    show(BuyButton);

    kv::Time::setTimeScale(1);
    kv::QualitySettings::setQualityLevel(get(keys::Graphic));

    if (auto* p = findTagged(tags::Player)) _player = p->getComponent<PlayerMotor>();
    if (auto* cam = findTagged(tags::MainCamera)) cameraShake = cam->getComponent<CameraShake>();
    hide(gameOverUI);
    themes = gameObject().getComponent<theme>();

    timeDeadEffect = 0;
    // Read after the player lookup above; update() uses this z as the base of the distance gained,
    // so without a player it keeps its earlier value.
    if (auto* p = _player.get()) pos = p->transform().position().z;

    if (auto* n = levelNotification.get()) {
        notificationAnimator_ = n->getComponent<kv::Animator>();
        notificationSound_ = n->getComponent<kv::AudioSource>();
    }
    if (auto* strip = findTagged(tags::NotifSpell)) notifSpell = strip->getComponent<ListNotifiationsHorizontal>();

    show(fadeObject);
    setFade(fadeObject, false);

    pause_ = findNamed(names::Pause);
    checkpointPanel_ = findTagged(tags::CheckpointPanel);
    if (auto* c = checkpointPanel_.get()) {
        c->setActive(false);
        checkpointAnimator_ = c->getComponent<kv::Animator>();
    }

    setText(testCurrentLVL, std::to_string(get(keys::COINS)));
    countStartAdd = get(keys::SetRestartAds);
    activatedSkillsScript = gameObject().getComponent<ActivatedSkills>();
    hide(newBestUI);
    hide(shareBtn);

    // Comes after the theme lookup, because applyRow() writes the row's colour through themes.
    chooseStartingRow();
}

void GameManager::onDestroy() {
    // A manager that has taken the place in the meantime keeps it.
    if (instance == this) instance = nullptr;
}

// A comeback resumes at the stored current level, a normal start at the checkpoint that belongs to
// the first level. In other modes the members keep their values.
void GameManager::chooseStartingRow() {
    const std::string mode = get(keys::COME_BACK);
    if (mode == "BuyBack") {
        // Row 0 means there is none to apply, and the run then starts from the members' own
        // values.
        if (const int row = comebackRow(get(keys::CURRENT_LEVEL))) applyRow(row);
    } else if (mode == "Normal") {
        const int first = get(keys::FIRST_LEVEL);
        const int checkpoint = checkpointForFirstLevel(first);
        if (checkpoint == 1)
            dificultLevel = 1;
        else
            applyRow(checkpoint);
    }
}

// Level, distance and level end change together: a start distance at or past an old end would
// trigger a level-up on the next update.
void GameManager::applyRow(int lvl) {
    const LevelRow& row = levelRow(lvl);
    dificultLevel = row.level;
    countDistance = row.startDistance;
    distanceToNextLevel = row.levelEnd;
    if (themes) themes->themeColor = row.themeColor;
}

int GameManager::themeColor() const { return themes ? themes->themeColor : 0; }

// A missing player counts as alive, so the run goes on without one.
bool GameManager::playerDead() const {
    const PlayerMotor* p = _player.get();
    return p && p->died;
}

void GameManager::update() {
    showText(Thunder, ShortText().whole(get(keys::Thunder)).view());

    // Copied before a level-up can happen in this update, so levelNow and the stored level follow
    // a new level one update later.
    levelNow = currentLevel = dificultLevel;
    set(keys::CURRENT_LEVEL, dificultLevel);

    if (!playerDead()) advanceLevelNotification();
    showText(level, ShortText().add("LV. ").whole(currentLevel).view());

    updateComebackTexts();

    // Leaving here freezes distance and level at their values on death; GameOver() reads both.
    if (playerDead()) {
        deathSequence();
        return;
    }

    if (countCoin < 0) countCoin = 0;
    // One level at most per update; a distance past several ends catches up over the following
    // updates.
    if (countDistance >= distanceToNextLevel) levelUp();

    if (!countPaused) {
        // The gain grows with the level: with pos 10, level 4 adds 10 x 4 / 200 = 0.2 per update.
        countDistance += pos * float(dificultLevel) / 200.0f;
        showText(distanceText, ShortText().whole(wholeNumber(smoothStep(countDistance, maxValue, t))).add("m").view());
    }
    showText(coins, ShortText().whole(wholeNumber(smoothStep(float(countCoin), maxValue, t))).view());
    showText(levelText, dificultLevel <= 30 ? ShortText().add("LV. ").whole(dificultLevel).view() : "FINISH");

    if (auto* mark = childAt(levelNotification.get(), LevelNotificationChild::Checkpoint))
        mark->setActive(isCheckpointLevel(dificultLevel));
}

// framer is the notification's position from 0 to 1. levelUp() rewinds it to 0, and the value
// given to the animator is the one reached in the previous update.
void GameManager::advanceLevelNotification() {
    if (auto* a = notificationAnimator_.get()) a->setFloat(params::frame, framer);
    framer += smoothStep(0.005f, maxValue, t);
    if (framer >= 1) {
        framer = 1;
        levelUpPanel = false;
    } else if (framer <= 0.01f) {
        if (auto* s = notificationSound_.get()) {
            s->loop = false;
            // framer can stay under 0.01 for several updates, and the check keeps them from
            // restarting the sound.
            if (!s->isPlaying()) s->play();
        }
    }
}

void GameManager::levelUp() {
    if (dificultLevel == maxDificultLevel) return;
    const int old = dificultLevel;
    const int next = old + 1;
    framer = 0;
    dificultLevel = currentLevel = next;
    levelUpPanel = true;
    // The end moves in two parts, one by the level left and one by the level entered below; both
    // count towards the new level's length.
    distanceToNextLevel += levelEndGrowthForOldLevel(old);
    if (auto* p = _player.get()) {
        // Rebuilt from 2 at each level rather than added to, so it doesn't pile up: with canFly at
        // 1 it is 3 after every level-up.
        p->max_jump = 2;
        p->countFly = p->canFly;
        p->max_jump += p->countFly;
    }
    distanceToNextLevel += levelEndGrowthForNewLevel(next);
    if (next == 10 && activatedSkillsScript) {
        activatedSkillsScript->showNotification = true;
        // Stops the distance in update() while the skill's notice is up. Without the skills script
        // there is no notice and no stop.
        countPaused = true;
    } else if (next == 20 && activatedSkillsScript) {
        activatedSkillsScript->showNotification2 = true;
        countPaused = true;
    }
    if (next > 30) finishGame();
}

void GameManager::finishGame() {
    // Replaces the end just worked out in levelUp(): past level 30 each level ends 500 after the
    // distance at which it began.
    distanceToNextLevel = countDistance + 500;
    if (themes) themes->themeColor = 6;
}

// ---- Death, comeback and restart ---------------------------------------------------------

void GameManager::savePoint() {
    set(keys::COINS, get(keys::COINS) + countCoin);
    totalCoins = get(keys::COINS);
    // Starts the comeback countdown, which updateComebackTexts() runs down and deathSequence()
    // checks for zero.
    timerComeback = true;
}

void GameManager::updateComebackTexts() {
    const int balance = get(keys::COINS);
    if (balance >= buyBackPrice) {
        showText(notEnoughTextTitle, "Comeback now!!");
        showText(notEnoughText, ShortText().add("Your Battery is ").whole(balance).add(". ").view());
    }
    if (timerComeback) {
        timeComeback -= kv::Time::deltaTime();
        if (auto* section = ComebackSection.get())
            if (auto* countdown = childText(section, ComebackChild::Countdown))
                showText(countdown, ShortText().whole(wholeNumber(timeComeback)).view());
    }
}

// Called on each update after death, with timeDeadEffect choosing the stage: effects below 0.1 s,
// a wait up to 1 s, then the fade, and the comeback offer from 1.2 s.
void GameManager::deathSequence() {
    timeDeadEffect += kv::Time::deltaTime();
    // Repeats on each update in this window: at 0.03 s a frame it runs at 0.03, 0.06 and 0.09.
    if (timeDeadEffect < 0.1f) {
        if (auto* shake = cameraShake.get()) shake->startRoutine(shake->Shake(0.3f, 0.3f));
        DeadEffect();
    }
    if (timeDeadEffect < 1.0f) return;
    // The run screen stays through the explosion, so the player sees the distance the run ended
    // at; it goes when the screen fades for the panels.
    hide(gamePlayUi);
    setFade(fadeObject, true);
    if (endsWithoutComeback(dificultLevel)) {
        // Holding the time at 1 brings each later update back to this branch, so GameOver() runs
        // again and again and must bear being repeated.
        timeDeadEffect = 1;
        GameOver();
        hide(ComebackSection);
        return;
    }
    if (timeDeadEffect < 1.2f) return;
    buybackPrices();
    // Held here so the offer stays up while the countdown runs.
    timeDeadEffect = 1.2f;
    show(ComebackSection);
    if (timeComeback <= 0) {
        GameOver();
        // Must follow GameOver(), which shows this section itself.
        hide(ComebackSection);
        timeComeback = 0;
        timerComeback = false;
    }
}

void GameManager::DeadEffect() {
    if (!_player) return;
    const glm::vec3 at = _player->transform().position();
    if (deadEffectPlayer_1) kv::instantiate(deadEffectPlayer_1, at);
    if (deadEffectPlayer_2) kv::instantiate(deadEffectPlayer_2, at);
}

void GameManager::buybackPrices() {
    comeBackIsReal = true;
    // Level 12 costs 1200. Outside 0 to 29 the previous price stands.
    if (dificultLevel >= 0 && dificultLevel <= 29) buyBackPrice = 100 * dificultLevel;
    setText(comebackPrice, std::to_string(buyBackPrice));
}

void GameManager::GameOver() {
    // The stored count is cleared with the chest, so the repeated calls don't find it due again.
    if (get(keys::Collect) >= 3) {
        show(Chest);
        set(keys::Collect, 0);
    }
    countPaused = false;
    kv::Time::setTimeScale(1);
    show(ComebackSection);

    showText(lastDistanceText, ShortText().whole(wholeNumber(countDistance)).add("m").view());
    setText(lastCoinsText, std::to_string(countCoin));
    setText(levelGameOverUI, fmt::format("LEVEL {}", dificultLevel));

    if (get(keys::LAST_LEVEL) < dificultLevel) set(keys::LAST_LEVEL, dificultLevel);
    // The record drops the fraction while the label rounds: 1234.6 is shown as 1235m and stored as
    // 1234.
    const int best = int(std::trunc(countDistance));
    if (get(keys::BEST_DISTANCE) < best) {
        show(newBestUI);
        set(keys::BEST_DISTANCE, best);
    }
    if (get(keys::GameCounter) == 3) {
        set(keys::GameCounter, 0);
        counter = 0;
    }
    show(gameOverUI);
}

void GameManager::ComeBack() {
    getCountComeback = get(keys::COUNT_COMEBACK_BUTTON);
    const int balance = get(keys::COINS);
    // The scene reloads at the end of the frame; a second press before then must not charge again.
    if (!comebackGranted_ && balance >= buyBackPrice) {
        set(keys::COINS, balance - buyBackPrice);
        if (dificultLevel == get(keys::CURRENT_LEVEL)) {
            comebackGranted_ = true;
            dificultLevel = currentLevel;
            setLevelCategory = "BuyBack";
            set(keys::COME_BACK, "BuyBack");
            set(keys::CURRENT_LEVEL, dificultLevel);
            // The mode and level must be stored before this, as the next start() picks its row
            // from them.
            kv::Engine::current().loadScene(sceneName(kRunScene));
        }
    } else if (!comebackGranted_) {
        // The countdown rests while the shortage panel is open; closePricesNotEnough() sets it
        // going again.
        timerComeback = false;
        show(notEnoughSection);
        setText(notEnoughTextTitle, "Battery not enough!");
        setText(notEnoughText, fmt::format("Your Battery is {}, you need {} Battery for comeback. ", balance, buyBackPrice));
    }
    countComeback = countUp(getCountComeback);
    set(keys::COUNT_COMEBACK_BUTTON, countComeback);
}

void GameManager::closePricesNotEnough() {
    hide(notEnoughSection);
    timerComeback = true;
}

void GameManager::RestartLevel() {
    const int tries = get(keys::TRY);
    set(keys::TRY, tries < 3 ? tries + 1 : 0);

    countStartAdd = countUp(countStartAdd);
    set(keys::SetRestartAds, countStartAdd);
    // Kept apart because countStartAdd may be zeroed next, and the test below needs the number
    // before that.
    const int presses = countStartAdd;
    // The seventh press, and every press from the eleventh on, is swallowed; the latter also
    // starts the count over (the stored count stays where it was).
    if (presses >= 11) countStartAdd = 0;
    if (presses != 7 && presses < 11) {
        // The stored first level only moves up or stays, so a restart from a lower level doesn't
        // lose it.
        if (dificultLevel >= get(keys::FIRST_LEVEL)) {
            dificultLevel = levelNow;
            set(keys::FIRST_LEVEL, dificultLevel);
        }
        set(keys::COME_BACK, "Normal");
        setLevelCategory = "Normal";
        kv::Engine::current().loadScene(sceneName(kRunScene));
    }
    getCountRestartButton = get(keys::COUNT_RESTART_BUTTON);
    countRestartButton = countUp(getCountRestartButton);
    set(keys::COUNT_RESTART_BUTTON, countRestartButton);
}

void GameManager::endPanelShow() {
    endAllPanel = true;
    holdRun(RunHold::EndPanel);
    if (auto* c = checkpointPanel_.get()) c->setActive(true);
    if (auto* a = checkpointAnimator_.get()) {
        a->setBool(params::Play, true);
        a->setBool(params::Hide, false);
    }
    setFade(fadeObject, true);
}

void GameManager::endPanelHide() {
    // The load takes effect at the end of the frame, so the lines below still run on this manager.
    kv::Engine::current().loadScene(sceneName(kEndScene));
    // The end scene starts from a running clock and full sound, whatever held the run here.
    holds_ = {};
    // Works from holds_, so it has to come after the clearing.
    applyHolds();
}

}  // namespace korvane
