#include "game/world/EnemySpawn.hpp"

#include <algorithm>
#include <utility>

#include "game/common/Binding.hpp"
#include "game/common/FirstState.hpp"
#include "game/meta/clickSound.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "game/world/EnemyRandom.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// Marks a panel the spawner keeps, so that one destroyed with its scene is let go of.
class KeptPanel : public kv::Component {
public:
    EnemySpawn* owner = nullptr;
    bool closing = false;  // put away at the end of the frame
    void onDestroy() override {
        if (owner) owner->forgetPanel(gameObject());
    }
    // Where a destroyed panel would leave its parent, a closed one does too.
    void onDisable() override {
        if (!std::exchange(closing, false)) return;
        gameObject().setParent(nullptr, false);
    }
};

namespace {
kv::GameObject* slot(kv::GameObject* o, IntroPanelSlot s) { return o ? o->child(size_t(s)) : nullptr; }
// The running offset of spikes and clouds grows with each one placed, so a batch spreads out.
// From level 15 clouds come faster than the robot can use up the offset, which would then grow
// for as long as the scene lasts, every new cloud further out of sight and more of them waiting
// ahead; past the fog it starts again from the spawn point.
float nextOffset(float offset, float step) {
    offset += step;
    return offset > EnemySpawn::kFarthestOffset ? 0.0f : offset;
}
std::string textAt(kv::GameObject* panel, IntroPanelSlot s) {
    kv::GameObject* c = slot(panel, s);
    auto* t = c ? c->getComponent<kv::Text>() : nullptr;
    return t ? t->text : std::string();
}
void setTextAt(kv::GameObject* panel, IntroPanelSlot s, const char* text) {
    kv::GameObject* c = slot(panel, s);
    if (auto* t = c ? c->getComponent<kv::Text>() : nullptr) t->text = text;
}
}  // namespace

void EnemySpawn::start() {
    player = kv::findWithTag(tags::Player);
    if (auto* p = player.get()) _player = p->getComponent<PlayerMotor>();
    gmScript = gameObject().getComponent<GameManager>();
    enemyRandom().seed(kv::Random::next());
    // The introduction panels are built now and kept: opening one in the run builds nothing.
    openPanels_.reserve(kIntroductionCount);
    if (kv::GameObject* parent = parentNotifEnemyDesc.get()) parent->reserveChildren(parent->childCount() + kPanelsAhead + 1);
    if (notifEnemyDesc)
        for (size_t i = 0; i < kPanelsAhead; ++i) {
            kv::GameObject& panel = buildPanel();
            panel.setActive(false);
            panel.engine().park(panel);
            keptPanels_.push_back(&panel);
        }
}

void EnemySpawn::onDestroy() {
    for (kv::GameObject* panel : keptPanels_)
        if (auto* k = panel->getComponent<KeptPanel>()) k->owner = nullptr;
    for (const OpenPanel& open : openPanels_)
        if (auto* k = open.panel ? open.panel->getComponent<KeptPanel>() : nullptr) k->owner = nullptr;
    keptPanels_.clear();
}

void EnemySpawn::update() {
    if (_player && _player->died) return;
    const float dt = kv::Time::deltaTime();
    posX = enemyRandom().range(-1.0f, 1.0f);
    spawnTimer += dt;
    spawnTimerGiant += dt;
    spawnTimerSpike += dt;
    spawnTimerBird += dt;
    spawnTimerCloud += dt;

    refreshSpawnPoints();

    if (playnotifEnemyDesc) {
        playTimerNed += dt;
        if (kv::GameObject* ok = slot(newNotif.get(), IntroPanelSlot::Ok)) okayButton = ok->getComponent<kv::Button>();
        if (playTimerNed >= kOkArmDelay) {
            playnotifEnemyDesc = false;
            playTimerNed = 1;
            kv::Log::write("Okay Button Clicked");
            if (auto* b = okayButton.get()) b->interactable = true;
        }
    }

    const int level = gmScript ? gmScript->dificultLevel : 0;
    if (level > 30) return;
    applySchedule(scheduleFor(level));
}

void EnemySpawn::refreshSpawnPoints() {
    if (!player) player = kv::findWithTag(tags::Player);
    const glm::vec3 p = player ? player->transform().position() : glm::vec3(0);
    const float L = longDistance;
    spawnPos = {p.x + posX, 3.5f, p.z + L};
    spawnPosGiant = {0, p.y + 7, p.z + L + 3};
    spawnSpikePos = {0, 0, p.z + L + 6};
    spawnCloudPos = {0, 0, p.z + L + 4};
    spawnBirdPos = {0, 0, p.z + L + 10};
}

void EnemySpawn::runRule(const SpawnRule& rule, float& timer, int& batch, void (EnemySpawn::*place)()) {
    if (!rule.active) return;
    const int threshold = rule.thresholdMax > rule.thresholdMin ? enemyRandom().range(rule.thresholdMin, rule.thresholdMax)
                                                                : rule.thresholdMin;
    if (timer < float(threshold)) return;
    if (rule.holdDuringLevelUp && gmScript && gmScript->levelUpPanel) return;
    batch = enemyRandom().range(rule.batchMin, rule.batchMax);
    if (rule.introduces) {
        if (place == &EnemySpawn::spawnBird && introductionPending(Introduction::Sword))
            invoke(&EnemySpawn::BBBB, kRelayDelay);
        if (place == &EnemySpawn::spawnCloud && introductionPending(Introduction::Cloud))
            invoke(&EnemySpawn::CCC, kRelayDelay);
    }
    for (int i = 0; i < batch; ++i) (this->*place)();
    timer = 0;
}

void EnemySpawn::applySchedule(const SpawnSchedule& s) {
    runRule(s.robots, spawnTimer, enemies, &EnemySpawn::spawnEnemy);
    runRule(s.spikes, spawnTimerSpike, countSpike, &EnemySpawn::spawnSpike);
    runRule(s.giants, spawnTimerGiant, giantEnemies, &EnemySpawn::spawnGiantEnemy);
    runRule(s.swords, spawnTimerBird, countBird, &EnemySpawn::spawnBird);
    runRule(s.clouds, spawnTimerCloud, countCloud, &EnemySpawn::spawnCloud);
}

// ---- Placement ----------------------------------------------------------------------------

void EnemySpawn::spawnEnemy() {
    const int level = gmScript ? gmScript->dificultLevel : 0;
    if (const int kinds = groundKindsAt(level); kinds > 0) randomenemy = enemyRandom().range(0, kinds);
    placeEnemy(randomenemy);
}

void EnemySpawn::placeEnemy(int kind) {
    randomenemy = kind;
    if (introductionPending(groundIntroduction(kind))) introduce(groundIntroduction(kind));
    if (kind < 0 || size_t(kind) >= enemy.size() || !enemy[size_t(kind)]) return;
    newEnemy = worldClone(enemy[size_t(kind)], spawnPos);
}

// Only levels from 3 bring giants: the first kind at 3 and 4, then two kinds, then all three.
void EnemySpawn::spawnGiantEnemy() {
    const int level = gmScript ? gmScript->dificultLevel : 0;
    const int kinds = giantKindsAt(level);
    if (kinds <= 0) return;
    placeGiant(enemyRandom().range(0, kinds));
}

void EnemySpawn::placeGiant(int kind) {
    GiantRobonumber = kind;
    static void (EnemySpawn::*const relays[])() = {&EnemySpawn::aa, &EnemySpawn::aaa, &EnemySpawn::aaaa};
    const bool introduced = kind >= 0 && kind < 3 && introductionPending(giantIntroduction(kind));
    if (introduced) invoke(relays[kind], kRelayDelay);
    if (kind < 0 || size_t(kind) >= giantEnemy.size() || !giantEnemy[size_t(kind)]) return;
    kv::GameObject& giant = worldClone(giantEnemy[size_t(kind)], spawnPos);
    float z = spawnPosGiant.z + enemyRandom().range(1.0f, 9.0f);
    // Its introduction comes a few seconds later; by then both have closed the gap, and the
    // panel would open with the giant at the robot's feet. It starts further out by that much,
    // so that the panel finds it where giants usually appear.
    if (introduced) {
        const auto* walker = giant.getComponent<EnemyGiant>();
        z += ((_player ? _player->speed : 0.0f) + (walker ? walker->speed : 0.0f)) * kRelayDelay;
    }
    giant.transform().setPosition({0, 5, z});
    newGiantEnemy = giant;
}

void EnemySpawn::spawnSpike() {
    if (spikeToSpawn.empty()) return;
    const kv::Prefab& spike = spikeToSpawn[size_t(enemyRandom().range(0, int(spikeToSpawn.size())))];
    if (!spike) return;
    kv::GameObject& s = worldClone(spike, spawnSpikePos);
    s.transform().setPosition({0, -1.6f, spawnSpikePos.z + newposspikeZ});
    newposspikeZ = nextOffset(newposspikeZ, enemyRandom().range(1.0f, 9.0f));
}

void EnemySpawn::spawnBird() {
    const int level = gmScript ? gmScript->dificultLevel : 0;
    if (level >= 1 && level <= 9) newPosBird = {0, enemyRandom().range(0.0f, 4.0f), 80};
    if (level >= 10) newPosBird = {0, enemyRandom().range(0.0f, 10.0f), 80};
    if (!birdToSpawn) return;
    kv::GameObject& bird = worldClone(birdToSpawn, spawnBirdPos + newPosBird);
    if (auto* motor = bird.getComponent<BirdMotor>()) motor->speed = enemyRandom().range(15.0f, 20.0f);
}

void EnemySpawn::spawnCloud() {
    if (!cloudToSpawn) return;
    kv::GameObject& cloud = worldClone(cloudToSpawn, spawnCloudPos);
    cloud.transform().setPosition({0, enemyRandom().range(4.0f, 11.0f), spawnCloudPos.z + newposCloudZ});
    newposCloudZ = nextOffset(newposCloudZ, enemyRandom().range(3.0f, 13.0f));
}

// ---- Introductions ------------------------------------------------------------------------

void EnemySpawn::SmallEnemyIntro1() { introduce(Introduction::Robot0); }
void EnemySpawn::SmallEnemyIntro2() { introduce(Introduction::Robot1); }
void EnemySpawn::SmallEnemyIntro3() { introduce(Introduction::Robot2); }
void EnemySpawn::SmallEnemyIntro4() { introduce(Introduction::Robot3); }
void EnemySpawn::SmallEnemyIntro5() { introduce(Introduction::Robot4); }
void EnemySpawn::SmallEnemyIntro6() { introduce(Introduction::Robot5); }
void EnemySpawn::notifDescGiant() { introduce(Introduction::Giant0); }
void EnemySpawn::notifDescGiant1() { introduce(Introduction::Giant1); }
void EnemySpawn::notifDescGiant2() { introduce(Introduction::Giant2); }
void EnemySpawn::notifDescBird() { introduce(Introduction::Sword); }
void EnemySpawn::notifDescCloud() { introduce(Introduction::Cloud); }

void EnemySpawn::introduce(Introduction which) {
    static int EnemySpawn::*const counters[kIntroductionCount] = {
        &EnemySpawn::countRobot1,       &EnemySpawn::countRobot2,        &EnemySpawn::countRobot3,
        &EnemySpawn::countRobot4,       &EnemySpawn::countRobot5,        &EnemySpawn::countRobot6,
        &EnemySpawn::countShowNedGiant, &EnemySpawn::countShowNedGiant1, &EnemySpawn::countShowNedGiant2,
        &EnemySpawn::countShowNedBird,  &EnemySpawn::countShowNedCloud};
    // A relay due after the robot has died would open over the death and its panels; the kind
    // is introduced at the next meeting instead.
    if (_player && _player->died) return;
    const IntroductionText& intro = introductionText(which);
    set(intro.key, kIntroductionSeen);
    if (auto* parent = parentNotifEnemyDesc.get()) parent->setSiblingIndex(8);
    playTimerNed = 0;
    int& shown = this->*counters[int(which)];
    shown += 1;
    if (shown >= maxShowNed) return;
    notifDesc();
    kv::GameObject* panel = newNotif.get();
    setTextAt(panel, IntroPanelSlot::Title, intro.title);
    setTextAt(panel, IntroPanelSlot::Description, intro.description);
    if (intro.icon >= 0)
        if (kv::GameObject* icons = slot(panel, IntroPanelSlot::Icons)) {
            if (auto* on = icons->child(size_t(intro.icon))) on->setActive(true);
            if (auto* fallback = icons->child(size_t(IntroIconSlot::Robot))) fallback->setActive(false);
        }
}

// A panel as the template builds it, its OK bound and its labels with room for every
// introduction's words, remembered so that each opening starts from it.
kv::GameObject& EnemySpawn::buildPanel() {
    kv::GameObject& panel = kv::instantiate(notifEnemyDesc, nullptr);
    ++panelsBuilt_;
    keptPanels_.reserve(panelsBuilt_);
    panel.addComponent<KeptPanel>().owner = this;
    std::vector<clickSound*> clicks;
    panel.getComponentsInChildren(clicks, true);
    for (clickSound* c : clicks) c->wire();  // before the OK's binding, as when it started first
    armLater(panel);
    if (auto* a = panel.getComponent<kv::Animator>()) a->setBool(params::Play, false);
    size_t title = 0, description = 0;
    for (int i = 0; i < kIntroductionCount; ++i) {
        const IntroductionText& t = introductionText(Introduction(i));
        title = std::max(title, std::char_traits<char>::length(t.title));
        description = std::max(description, std::char_traits<char>::length(t.description));
    }
    if (kv::GameObject* c = slot(&panel, IntroPanelSlot::Title))
        if (auto* t = c->getComponent<kv::Text>()) t->text.reserve(title);
    if (kv::GameObject* c = slot(&panel, IntroPanelSlot::Description))
        if (auto* t = c->getComponent<kv::Text>()) t->text.reserve(description);
    panel.addComponent<FirstState>().remember();
    return panel;
}

// A kept panel put away already (one closed in this frame goes at its end), back as built.
kv::GameObject* EnemySpawn::takeKeptPanel() {
    for (size_t i = keptPanels_.size(); i-- > 0;) {
        kv::GameObject* panel = keptPanels_[i];
        if (!panel->parked()) continue;
        keptPanels_.erase(keptPanels_.begin() + std::ptrdiff_t(i));
        if (auto* first = panel->getComponent<FirstState>()) first->restore();
        armLater(*panel);
        panel->setParent(nullptr, false);
        return panel;
    }
    return nullptr;
}

void EnemySpawn::forgetPanel(kv::GameObject& panel) { std::erase(keptPanels_, &panel); }

void EnemySpawn::notifDesc() {
    if (!notifEnemyDesc) return;
    kv::GameObject* kept = takeKeptPanel();
    kv::GameObject& panel = kept ? *kept : buildPanel();
    // Last under the parent, as a panel built now would be: it draws over the older ones.
    panel.setParent(parentNotifEnemyDesc.get(), false);
    if (kept) panel.engine().rejoin(panel);
    newNotif = panel;
    openPanels_.push_back({panel, kv::Time::time() + kIntroLifetime});
    if (auto* a = panel.getComponent<kv::Animator>()) a->setBool(params::Play, true);
    // Kinds introduced together open their panels in one frame; one warning is sounded, since the
    // same clip twice over doubles its level into the mixer's clipping.
    const bool sounding = std::any_of(openPanels_.begin(), openPanels_.end(), [&](const OpenPanel& open) {
        const kv::GameObject* p = open.panel.get();
        const auto* other = p && p != &panel ? p->getComponent<kv::AudioSource>() : nullptr;
        return other && other->isPlaying();
    });
    if (auto* s = panel.getComponent<kv::AudioSource>(); s && !sounding) s->play();
    playnotifEnemyDesc = true;
    // The run controller slows the run to kIntroTimeScale and keeps the sound on: the warning
    // must be heard. Its hold is the spawner's own, so a pause toggle can neither take it nor
    // give it back.
    if (gmScript) gmScript->holdRun(RunHold::Introduction);
    else kv::Time::setTimeScale(kIntroTimeScale);
    invoke(&EnemySpawn::closeExpired, kIntroLifetime);
}

// A panel that goes by itself closes as OK would: otherwise the run would stay at 5 % speed and
// paused for good, with nothing left on screen to release it. They go in the order they opened,
// and one that OK took already is not there to close.
void EnemySpawn::closeExpired() {
    while (!openPanels_.empty() && openPanels_.front().closesAt <= kv::Time::time()) {
        kv::GameObject* panel = openPanels_.front().panel.get();
        openPanels_.erase(openPanels_.begin());
        closePanel(panel);
    }
}

void EnemySpawn::closeNotifDesc() {
    kv::GameObject* oldest = nullptr;
    if (!openPanels_.empty()) {
        oldest = openPanels_.front().panel.get();
        openPanels_.erase(openPanels_.begin());
    }
    closePanel(oldest);
}

void EnemySpawn::closePanel(kv::GameObject* panel) {
    // Put away where destroying it would have removed it, at the end of the frame, and kept.
    if (auto* kept = panel ? panel->getComponent<KeptPanel>() : nullptr) {
        kept->closing = true;
        panel->engine().park(*panel);
        if (std::find(keptPanels_.begin(), keptPanels_.end(), panel) == keptPanels_.end()) keptPanels_.push_back(panel);
    } else if (panel) {
        kv::destroy(*panel);
    }
    kv::Log::write("clicked");
    // The run is given back only once the last panel has gone, and closing never pauses it.
    if (gmScript && panel && openPanels_.empty()) gmScript->releaseRun(RunHold::Introduction);
    playnotifEnemyDesc = false;
    if (auto* parent = parentNotifEnemyDesc.get()) parent->setSiblingIndex(0);
}

// The OK is bound when its panel is built, not when it is armed (binding takes heap, and the
// arming frame is one of the run's), and does nothing until it is armed. It looks the same
// meanwhile: a tenth of a second of game time is too short to show it disabled.
void EnemySpawn::armLater(kv::GameObject& panel) {
    kv::GameObject* ok = slot(&panel, IntroPanelSlot::Ok);
    auto* b = ok ? ok->getComponent<kv::Button>() : nullptr;
    if (!b) return;
    b->interactable = false;
    if (b->boundTo("closeNotifDesc")) return;
    ClickBinding close = KORVANE_BIND(*this, closeNotifDesc);
    b->bind(std::move(close.name), std::move(close.call));
    b->disabledColor = b->normalColor;
}

kv::GameObject* EnemySpawn::newestPanel() const {
    kv::GameObject* parent = parentNotifEnemyDesc.get();
    if (!parent) return nullptr;
    for (size_t i = parent->childCount(); i-- > 0;)
        if (kv::GameObject* c = parent->child(i); c && !c->destroyed() && !c->parked()) return c;
    return nullptr;
}

bool EnemySpawn::introOpen() const { return newestPanel() != nullptr; }
std::string EnemySpawn::introTitle() const { return textAt(newestPanel(), IntroPanelSlot::Title); }
std::string EnemySpawn::introDescription() const { return textAt(newestPanel(), IntroPanelSlot::Description); }
bool EnemySpawn::introArmed() const {
    kv::GameObject* ok = slot(newestPanel(), IntroPanelSlot::Ok);
    auto* b = ok ? ok->getComponent<kv::Button>() : nullptr;
    return b && b->interactable && b->boundTo("closeNotifDesc");
}

}  // namespace korvane
