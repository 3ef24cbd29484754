#include "game/scenes/gameplay/RunHud.hpp"

#include "game/common/GameMixer.hpp"
#include "game/player/ActivatedSkills.hpp"
#include "game/player/JumpButton.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/countKilled.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/UiKit.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FadeAnimation.hpp"
#include "platform/anim/FrameAnimation.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipLibrary.hpp"

namespace korvane {

using glm::vec2;
using kv::TextAlign;

namespace {

template <class Op>
std::function<void()> call(GameManager& gm, Op op) {
    kv::Ref<GameManager> ref = gm;
    return [ref, op] {
        if (auto* g = ref.get()) (g->*op)();
    };
}

void buildTopBar(kv::Engine& e, kv::GameObject* hud, GameManager& gm) {
    kv::GameObject& left = ui::node(e, hud, "Stats", {0, 1}, {340, 120}, {24, -20}, {0, 1});
    ui::image(left, ui::kShade);
    gm.distanceText = &ui::label(e, &left, "Distance", "0m", 44, {0, 1}, {320, 56}, {170, -34}, TextAlign::MiddleLeft);
    kv::GameObject& battery = ui::node(e, &left, "BatteryIcon", {0, 0}, {22, 34}, {28, 32});
    ui::image(battery, ui::kGood);
    gm.coins = &ui::label(e, &left, "Coins", "0", 30, {0, 0}, {260, 40}, {178, 32}, TextAlign::MiddleLeft, ui::kAccent);

    kv::GameObject& center = ui::node(e, hud, "Level", {0.5f, 1}, {220, 64}, {0, -20}, {0.5f, 1});
    ui::image(center, ui::kShade);
    gm.levelText = &ui::label(e, &center, "LevelText", "LV. 1", 36, {0.5f, 0.5f}, {220, 64});

    kv::GameObject& thunder = ui::node(e, hud, "ThunderCount", {1, 1}, {150, 56}, {-120, -20}, {1, 1});
    ui::image(thunder, ui::kShade);
    kv::GameObject& bolt = ui::node(e, &thunder, "Bolt", {0, 0.5f}, {16, 36}, {28, 0});
    ui::image(bolt, {0.75f, 0.55f, 1.0f, 1.0f});
    gm.Thunder = &ui::label(e, &thunder, "Thunder", "0", 30, {0.5f, 0.5f}, {90, 56}, {20, 0}, TextAlign::MiddleLeft);
}

// A notice of a strip, by child position: 1 shield, 2 boot (giant), 3 cloud (sword) with its
// count label, 4 the wings' two looks, 5 the countdown bar. The caller shows the icons it needs.
kv::Prefab noticeTemplate(std::string name) {
    return {name, [name](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& n = ui::node(e, nullptr, name, {0.5f, 1}, {250, 60}, {0, -30});
                ui::image(n, ui::kShade);
                auto icon = [&](const char* what, const char* caption, glm::vec4 color) -> kv::GameObject& {
                    kv::GameObject& i = ui::node(e, &n, what, {0, 0.5f}, {230, 50}, {125, 4});
                    ui::image(i, color);
                    ui::label(e, &i, "Caption", caption, 24, {0.5f, 0.5f}, {230, 50});
                    i.setActive(false);
                    return i;
                };
                ui::fill(e, &n, "Back");
                icon("Shield", "SHIELD", {0.25f, 0.65f, 0.95f, 0.9f});
                icon("Boot", "SPEED BOOT", {1.0f, 0.55f, 0.15f, 0.9f});
                kv::GameObject& cloud = icon("Cloud", "", {0.2f, 0.2f, 0.28f, 0.9f});
                cloud.child(0)->setSiblingIndex(1);  // the count label is the cloud's first child
                ui::label(e, &cloud, "Count", "1x", 24, {0.5f, 0.5f}, {230, 50}).gameObject().setSiblingIndex(0);
                kv::GameObject& wings = ui::node(e, &n, "Wings", {0, 0.5f}, {230, 50}, {125, 4});
                ui::image(ui::fill(e, &wings, "Active"), ui::kCool);
                ui::image(ui::fill(e, &wings, "Spent"), {0.4f, 0.4f, 0.45f, 0.9f}).gameObject().setActive(false);
                wings.setActive(false);
                kv::GameObject& bar = ui::node(e, &n, "Countdown", {0, 0}, {250, 6}, {125, 3});
                ui::image(bar, ui::kAccent);
                return n;
            }};
}

void buildControls(kv::Engine& e, kv::GameObject* hud, GameManager& gm, PlayerMotor& motor) {
    // The jump control acts on pointer down, so a held thumb jumps at once.
    kv::GameObject& jump = ui::node(e, hud, "JumpButton", {1, 0}, {190, 190}, {-40, 40}, {1, 0});
    ui::image(jump, {1.0f, 1.0f, 1.0f, 0.22f});
    ui::label(e, &jump, "Caption", "JUMP", 34, {0.5f, 0.5f}, {190, 190});
    auto& jb = jump.addComponent<JumpButton>();
    jb.OnJump = std::make_shared<JumpButton::Event>();
    kv::Ref<PlayerMotor> robot = motor;
    jb.OnJump->push_back([robot] {
        if (auto* m = robot.get()) m->Jump();
    });

    kv::GameObject& health = ui::node(e, hud, "Health", {0, 0}, {300, 26}, {34, 40}, {0, 0});
    ui::image(health, ui::kShade);
    kv::GameObject& bar = ui::node(e, &health, "Bar", {0.5f, 0.5f}, {292, 18});
    motor.Healthbar = &ui::image(bar, ui::kGood);
    kv::GameObject& warning = ui::node(e, &health, "LowHealth", {0.5f, 0.5f}, {300, 26});
    ui::image(warning, {0.9f, 0.2f, 0.2f, 0.45f});
    warning.addComponent<kv::PulseAnimation>().amplitude = 0.06f;
    warning.setActive(false);
    motor.HealthbarAnimaiton = &warning;

    // The flight display: child 4 holds the "ready" look (with the flap count) and the "spent" look.
    kv::GameObject& flight = ui::node(e, hud, "FlightDisplay", {0, 1}, {200, 60}, {24, -150}, {0, 1});
    for (int i = 0; i < 4; ++i) ui::node(e, &flight, "Slot", {0, 0.5f}, {0, 0});
    kv::GameObject& looks = ui::fill(e, &flight, "Looks");
    kv::GameObject& ready = ui::fill(e, &looks, "Ready");
    ui::image(ready, {0.2f, 0.45f, 0.9f, 0.75f});
    ui::label(e, &ready, "Count", "", 30, {0.5f, 0.5f}, {200, 60}, {20, 0});
    ui::label(e, &ready, "Wing", "FLY", 20, {0, 0.5f}, {60, 60}, {36, 0});
    kv::GameObject& spent = ui::fill(e, &looks, "Spent");
    ui::image(spent, {0.35f, 0.35f, 0.4f, 0.75f});
    ui::label(e, &spent, "Caption", "LAND TO FLY", 20, {0.5f, 0.5f}, {200, 60});
    spent.setActive(false);
    motor.haveSpell = {&flight};
    flight.setActive(false);
    // Shown from level 10 on, when flight begins.
    flight.addComponent<kv::Animator>();

    kv::GameObject& powers = ui::node(e, hud, "PowerNotices", {0, 0.5f}, {260, 300}, {24, 40}, {0, 0.5f});
    powers.setTag("NotifSpell");
    auto& powerStrip = powers.addComponent<ListNotifiationsHorizontal>();
    powerStrip.notificationEnemies = noticeTemplate("PowerNotice");
    powerStrip.namePrefix = "Power";
    kv::GameObject& enemies = ui::node(e, hud, "EnemyNotices", {1, 0.5f}, {260, 300}, {-24, 40}, {1, 0.5f});
    enemies.setTag("NotifEnemies");
    auto& enemyStrip = enemies.addComponent<ListNotifiationsHorizontal>();
    enemyStrip.notificationEnemies = noticeTemplate("EnemyNotice");
    enemyStrip.namePrefix = "Enemy";

    // Child 0 is the pause button; child 1 the paused view with its resume button.
    kv::GameObject& pause = ui::fill(e, hud, "Pause");
    pause.getComponent<kv::UiRect>()->raycastTarget = false;
    ui::button(e, &pause, "PauseButton", "II", {1, 1}, {80, 80}, {-64, -60}, ui::kPanel, "pauseGame",
               call(gm, &GameManager::pauseGame), 34);
    kv::GameObject& paused = ui::fill(e, &pause, "Paused");
    paused.getComponent<kv::UiRect>()->raycastTarget = false;
    ui::image(paused, {0.02f, 0.03f, 0.08f, 0.45f});
    ui::label(e, &paused, "Caption", "PAUSED", 72, {0.5f, 0.5f}, {600, 100}, {0, 40});
    ui::button(e, &paused, "ResumeButton", ">", {1, 1}, {80, 80}, {-64, -60}, ui::kGood, "pauseGame",
               call(gm, &GameManager::pauseGame), 40);
    paused.setActive(false);
}

void buildLevelNotification(kv::Engine& e, kv::GameObject* root, GameManager& gm) {
    kv::GameObject& n = ui::node(e, root, "LevelNotification", {0.5f, 1}, {300, 84}, {0, -150});
    n.addComponent<kv::Animator>();
    auto& sound = n.addComponent<kv::AudioSource>();
    sound.clip = kv::ClipLibrary::shared().clip("NOTIFY");
    sound.playOnAwake = false;
    sound.output = &gameMixer().effects();
    kv::GameObject& back = ui::fill(e, &n, "Back");
    auto& backImage = ui::image(back, ui::kPanel);
    gm.level = &ui::label(e, &n, "Level", "LV. 1", 40, {0.5f, 0.5f}, {300, 60}, {0, 6});
    kv::GameObject& mark = ui::node(e, &n, "Checkpoint", {0.5f, 0}, {200, 30}, {0, -6});
    ui::image(mark, ui::kAccent);
    ui::label(e, &mark, "Caption", "CHECKPOINT", 22, {0.5f, 0.5f}, {220, 34}, {0, 0}, TextAlign::MiddleCenter,
              {0.1f, 0.1f, 0.1f, 1});
    // Slides down, holds, and slides away as "frame" runs from 0 to 1.
    auto& anim = n.addComponent<kv::FrameAnimation>();
    anim.keys = {{0.0f, {0, 120, 0}, 0.8f, 0.0f},
                 {0.12f, {0, 0, 0}, 1.0f, 1.0f},
                 {0.8f, {0, 0, 0}, 1.0f, 1.0f},
                 {1.0f, {0, 80, 0}, 0.9f, 0.0f}};
    kv::Ref<kv::Image> bg = backImage;
    kv::Ref<kv::Text> text = gm.level;
    anim.onAlpha = [bg, text](float a) {
        if (auto* b = bg.get()) b->color.a = 0.7f * a;
        if (auto* t = text.get()) {
            t->color.a = a;
            t->shadowColor.a = 0.5f * a;
        }
    };
}

kv::GameObject& panel(kv::Engine& e, kv::GameObject* root, std::string name, vec2 size, glm::vec4 color = ui::kPanel) {
    kv::GameObject& p = ui::node(e, root, std::move(name), {0.5f, 0.5f}, size);
    ui::image(p, color);
    return p;
}

void buildEndOfRunPanels(kv::Engine& e, kv::GameObject* root, GameManager& gm) {
    // Comeback offer. Its fourth child (index 3) is the countdown.
    kv::GameObject& comeback = panel(e, root, "ComebackSection", {560, 360});
    ui::label(e, &comeback, "Title", "COME BACK?", 44, {0.5f, 1}, {540, 60}, {0, -50});
    ui::label(e, &comeback, "Hint", "Continue at this level for", 24, {0.5f, 1}, {540, 40}, {0, -105});
    auto& buy = ui::button(e, &comeback, "ComeBackButton", "", {0.5f, 0}, {300, 84}, {0, 70}, ui::kGood, "ComeBack",
                           call(gm, &GameManager::ComeBack));
    gm.comebackPrice = buy.gameObject().child(0)->getComponent<kv::Text>();
    ui::label(e, &buy.gameObject(), "Unit", "BATTERY", 18, {0.5f, 0}, {200, 24}, {0, 12});
    ui::label(e, &comeback, "Countdown", "4", 64, {0.5f, 0.5f}, {120, 90}, {0, 10}, TextAlign::MiddleCenter, ui::kAccent);
    comeback.setActive(false);
    gm.ComebackSection = &comeback;

    kv::GameObject& notEnough = panel(e, root, "NotEnoughSection", {620, 320}, {0.25f, 0.08f, 0.1f, 0.96f});
    gm.notEnoughTextTitle = &ui::label(e, &notEnough, "Title", "", 40, {0.5f, 1}, {600, 60}, {0, -50});
    gm.notEnoughText = &ui::label(e, &notEnough, "Body", "", 26, {0.5f, 0.5f}, {560, 110}, {0, 10});
    ui::button(e, &notEnough, "Close", "OK", {0.5f, 0}, {220, 70}, {0, 55}, ui::kCool, "closePricesNotEnough",
               call(gm, &GameManager::closePricesNotEnough));
    notEnough.setActive(false);
    gm.notEnoughSection = &notEnough;

    kv::GameObject& over = panel(e, root, "GameOver", {600, 460});
    ui::label(e, &over, "Title", "GAME OVER", 54, {0.5f, 1}, {580, 70}, {0, -55}, TextAlign::MiddleCenter, ui::kBad);
    gm.levelGameOverUI = &ui::label(e, &over, "Level", "LEVEL 1", 30, {0.5f, 1}, {580, 44}, {0, -115});
    ui::label(e, &over, "DistanceCaption", "DISTANCE", 22, {0.5f, 0.5f}, {250, 30}, {-130, 60});
    gm.lastDistanceText = &ui::label(e, &over, "Distance", "0m", 44, {0.5f, 0.5f}, {250, 56}, {-130, 18});
    ui::label(e, &over, "BatteryCaption", "BATTERY", 22, {0.5f, 0.5f}, {250, 30}, {130, 60});
    gm.lastCoinsText = &ui::label(e, &over, "Battery", "0", 44, {0.5f, 0.5f}, {250, 56}, {130, 18},
                                  TextAlign::MiddleCenter, ui::kAccent);
    kv::GameObject& best = ui::node(e, &over, "NewBest", {0.5f, 0.5f}, {220, 40}, {0, -40});
    ui::image(best, ui::kAccent);
    ui::label(e, &best, "Caption", "NEW BEST!", 26, {0.5f, 0.5f}, {220, 40}, {0, 0}, TextAlign::MiddleCenter,
              {0.1f, 0.1f, 0.1f, 1});
    best.addComponent<kv::PulseAnimation>();
    gm.newBestUI = &best;
    ui::button(e, &over, "Restart", "RESTART", {0.5f, 0}, {300, 84}, {0, 60}, ui::kGood, "RestartLevel",
               call(gm, &GameManager::RestartLevel), 34);
    kv::GameObject& chest = ui::node(e, &over, "Chest", {1, 0}, {130, 40}, {-80, 20});
    ui::image(chest, ui::kCool);
    ui::label(e, &chest, "Caption", "CHEST!", 22, {0.5f, 0.5f}, {130, 40});
    chest.setActive(false);
    gm.Chest = &chest;
    // Its music starts whenever the panel is shown.
    auto& music = over.addComponent<kv::AudioSource>();
    music.clip = kv::ClipLibrary::shared().clip("MUSIC_GAMEOVER");
    music.loop = true;
    music.setVolume(0.6f);
    music.output = &gameMixer().music();
    over.setActive(false);
    gm.gameOverUI = &over;

    kv::GameObject& end = panel(e, root, "EndPanel", {680, 360});
    end.setTag("CheckpointPanel");
    end.addComponent<kv::Animator>();
    end.addComponent<kv::ShowHideAnimation>().hiddenScale = 0.7f;
    ui::label(e, &end, "Title", "FINISH!", 60, {0.5f, 1}, {640, 80}, {0, -60}, TextAlign::MiddleCenter, ui::kAccent);
    ui::label(e, &end, "Body", "You ran all 30 levels.", 30, {0.5f, 0.5f}, {640, 50}, {0, 10});
    ui::button(e, &end, "Continue", "CONTINUE", {0.5f, 0}, {320, 84}, {0, 60}, ui::kGood, "endPanelHide",
               call(gm, &GameManager::endPanelHide), 34);

    // Shown while paused; sharing comes with the settings and social screen.
    auto& share = ui::button(e, root, "Share", "SHARE", {0.5f, 0}, {200, 64}, {0, 40}, ui::kCool, "", nullptr, 26);
    share.interactable = false;
    gm.shareBtn = &share.gameObject();
}

kv::GameObject& buildFade(kv::Engine& e, kv::GameObject* root) {
    kv::GameObject& fade = ui::fill(e, root, "Fade");
    auto& img = ui::image(fade, {0.02f, 0.02f, 0.05f, 1.0f});
    fade.getComponent<kv::UiRect>()->raycastTarget = false;
    fade.addComponent<kv::Animator>();
    auto& anim = fade.addComponent<kv::FadeAnimation>();
    kv::Ref<kv::Image> ref = img;
    // Dying dims the run rather than blacking it out, so the panels above read against it.
    anim.onAlpha = [ref](float a) {
        if (auto* i = ref.get()) i->color.a = 0.8f * a;
    };
    return fade;
}

}  // namespace

// The kill combo: child 1 the count, child 2 the grade; it pops on "Show".
void buildComboPanel(kv::Engine& e, kv::GameObject* hud, countKilled& combo) {
    kv::GameObject& p = ui::node(e, hud, "KillCombo", {1, 1}, {300, 110}, {-30, -110}, {1, 1});
    ui::image(p, {0.55f, 0.1f, 0.12f, 0.85f});
    ui::label(e, &p, "Count", "", 34, {0.5f, 1}, {290, 50}, {0, -30});
    ui::label(e, &p, "Grade", "", 28, {0.5f, 0}, {290, 44}, {0, 28}, TextAlign::MiddleCenter, ui::kAccent);
    p.addComponent<kv::Animator>();
    p.addComponent<kv::ShowHideAnimation>().hiddenScale = 0.8f;
    combo.killingPanel = &p;
}

// The level 10 and 20 announcement: child 1 holds the two skill icons.
void buildSkillPanel(kv::Engine& e, kv::GameObject* root, ActivatedSkills& skills) {
    kv::GameObject& p = panel(e, root, "SkillActivated", {640, 360}, {0.1f, 0.16f, 0.3f, 0.96f});
    skills.Title = &ui::label(e, &p, "Title", "", 44, {0.5f, 1}, {620, 60}, {0, -50}, TextAlign::MiddleCenter, ui::kAccent);
    kv::GameObject& icons = ui::node(e, &p, "Icons", {0.5f, 0.5f}, {120, 90}, {0, 30});
    kv::GameObject& boot = ui::fill(e, &icons, "Boot");
    ui::image(boot, {1.0f, 0.55f, 0.15f, 1.0f});
    ui::label(e, &boot, "Caption", "BOOT", 28, {0.5f, 0.5f}, {120, 90});
    kv::GameObject& wings = ui::fill(e, &icons, "Wings");
    ui::image(wings, ui::kCool);
    ui::label(e, &wings, "Caption", "WINGS", 28, {0.5f, 0.5f}, {120, 90});
    skills.Description = &ui::label(e, &p, "Description", "", 26, {0.5f, 0.5f}, {580, 70}, {0, -50});
    kv::Ref<ActivatedSkills> ref = skills;
    ui::button(e, &p, "Close", "GOT IT", {0.5f, 0}, {260, 72}, {0, 50}, ui::kGood, "closeNotif", [ref] {
        if (auto* s = ref.get()) s->closeNotif();
    });
    skills.notificationWingsActivated = &p;
}

void buildRunHud(kv::Engine& e, GameManager& gm, PlayerMotor& motor) {
    kv::GameObject& root = ui::canvas(e, "RunCanvas");
    kv::GameObject& hud = ui::fill(e, &root, "GamePlayUI");
    gm.gamePlayUi = &hud;
    buildTopBar(e, &hud, gm);
    buildControls(e, &hud, gm, motor);
    kv::GameObject& boosts = ui::node(e, &hud, "Boosts", {0, 0}, {300, 60}, {34, 80}, {0, 0});
    gm.BuyButton = &boosts;
    // The boot's and the wings' countdowns: full at five seconds.
    auto countdown = [&](const char* name, glm::vec4 color, float y) -> kv::Image& {
        kv::GameObject& bar = ui::node(e, &boosts, name, {0, 0}, {300, 10}, {150, y});
        kv::Image& img = ui::image(bar, color);
        img.fillAmount = 0;
        return img;
    };
    motor.SpeedSountDown = &countdown("BootCountdown", {1.0f, 0.55f, 0.15f, 1.0f}, 20);
    motor.FlyCoundDown = &countdown("WingsCountdown", ui::kCool, 36);
    buildLevelNotification(e, &root, gm);
    gm.fadeObject = &buildFade(e, &root);
    if (auto* skills = gm.gameObject().getComponent<ActivatedSkills>()) {
        skills->fadeBackground = gm.fadeObject;
        buildSkillPanel(e, &root, *skills);
    }
    buildEndOfRunPanels(e, &root, gm);
    auto& killed = ui::node(e, &root, "PointKilled", {0.5f, 0.5f}, {200, 60}, {0, -120});
    killed.addComponent<kv::Animator>();
    if (auto* combo = gm.gameObject().getComponent<countKilled>()) buildComboPanel(e, &hud, *combo);
}

}  // namespace korvane
