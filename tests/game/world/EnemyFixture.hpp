#pragma once
#include <string>
#include <vector>

#include "../player/MotorFixture.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/countKilled.hpp"
#include "game/world/CloudBurnPoint.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace korvane::testing {

// The robot on its flat track (MotorFixture) with what the enemies look up: the kill combo on the
// run controller, both notice strips, the robot's storm cloud and speed lines, the introduction
// panels' parent, and a spawner whose templates are plain marked objects.
struct EnemyFixture : MotorFixture {
    countKilled* combo = nullptr;
    ListNotifiationsHorizontal* enemyStrip = nullptr;
    ListNotifiationsHorizontal* powerStrip = nullptr;
    kv::GameObject* storm = nullptr;
    kv::GameObject* speedLines = nullptr;
    kv::GameObject* introParent = nullptr;
    EnemySpawn* spawner = nullptr;

    EnemyFixture() {
        kv::Engine& e = *engine;
        combo = &gm->gameObject().addComponent<countKilled>();
        enemyStrip = &strip("EnemyNotices", "NotifEnemies");
        powerStrip = &strip("PowerNotices", "NotifSpell");
        auto& hud = e.create("GamePlayUI");
        hud.setTag("GamePlay");

        storm = &at(motor->gameObject(), RobotChild::StormCloudEffect);
        storm->addComponent<CloudBurnPoint>().bublePoint = bubble();
        storm->setActive(false);
        speedLines = &at(motor->gameObject(), RobotChild::Speed);
        speedLines->setActive(false);

        introParent = &e.create("IntroPanels");
        e.awakePending();
        frames(1);
    }

    // Adds the spawner to the run controller's object, with one marked template per kind. Its
    // introduction panel is built from `panel` when it starts (the plain one when none is given).
    EnemySpawn& addSpawner(kv::Prefab panel = {}) {
        spawner = &gm->gameObject().addComponent<EnemySpawn>();
        for (int k = 0; k < 6; ++k) spawner->enemy.push_back(marked("Robot" + std::to_string(k)));
        for (int k = 0; k < 3; ++k) spawner->giantEnemy.push_back(marked("Giant" + std::to_string(k)));
        spawner->spikeToSpawn = {marked("Spike")};
        spawner->cloudToSpawn = marked("Cloud");
        spawner->birdToSpawn = marked("Sword");
        spawner->notifEnemyDesc = panel ? std::move(panel) : introPanel();
        spawner->parentNotifEnemyDesc = introParent;
        engine->awakePending();
        frames(1);
        return *spawner;
    }

    ListNotifiationsHorizontal& strip(const char* name, const char* tag) {
        auto& o = engine->create(name);
        o.setTag(tag);
        auto& s = o.addComponent<ListNotifiationsHorizontal>();
        s.notificationEnemies = notice();
        return s;
    }

    // A notice: 0 back, 1 distance label (or shield), 2 giant icon (or boot), 3 sword icon (or
    // cloud, with its count label), 4 wings, 5 countdown.
    static kv::Prefab notice() {
        return {"Notice", [](kv::Engine& e) -> kv::GameObject& {
                    auto& n = e.create("Notice");
                    e.create("Back", &n);
                    e.create("Distance", &n).addComponent<kv::Text>();
                    for (const char* icon : {"Giant", "Sword"}) {
                        auto& i = e.create(icon, &n);
                        e.create("Count", &i).addComponent<kv::Text>();
                        i.setActive(false);
                    }
                    e.create("Wings", &n);
                    e.create("Countdown", &n).addComponent<kv::Image>();
                    return n;
                }};
    }
    static kv::Prefab bubble() {
        return {"Bubble", [](kv::Engine& e) -> kv::GameObject& {
                    auto& b = e.create("Bubble");
                    auto& holder = e.create("Holder", &b);
                    e.create("Text", &holder).addComponent<kv::Text>();
                    e.create("Sprite", &holder).addComponent<kv::Image>();
                    return b;
                }};
    }
    static kv::Prefab marked(std::string name) {
        return {name, [name](kv::Engine& e) -> kv::GameObject& { return e.create(name); }};
    }
    // The introduction panel: 2 title, 3 description, 4 icons (0 sword, 2 cloud, 3 default), 5 OK.
    static kv::Prefab introPanel() {
        return {"Intro", [](kv::Engine& e) -> kv::GameObject& {
                    auto& p = e.create("Intro");
                    p.addComponent<kv::Animator>();
                    e.create("Back", &p);
                    e.create("Frame", &p);
                    e.create("Title", &p).addComponent<kv::Text>();
                    e.create("Description", &p).addComponent<kv::Text>();
                    auto& icons = e.create("Icons", &p);
                    for (int i = 0; i < 4; ++i) e.create("Icon", &icons).setActive(i == 3);
                    e.create("Ok", &p).addComponent<kv::Button>();
                    return p;
                }};
    }

    // Every live object whose name starts with `prefix`.
    std::vector<kv::GameObject*> named(const std::string& prefix) const {
        std::vector<kv::GameObject*> out;
        for (kv::GameObject* o : engine->objects())
            if (!o->destroyed() && o->name.rfind(prefix, 0) == 0) out.push_back(o);
        return out;
    }
    // A trigger of the given tag, for handing contacts to components directly.
    kv::BoxCollider& tagged(const char* tag) {
        auto& o = engine->create(tag);
        o.setTag(tag);
        auto& c = o.addComponent<kv::BoxCollider>();
        c.isTrigger = true;
        return c;
    }
    kv::GameObject* introPanelOpen() const { return introParent->childCount() ? introParent->child(0) : nullptr; }
    // Runs until `seconds` of game time have passed at the current time scale.
    void gameSeconds(float seconds) {
        const double until = engine->time().time + seconds;
        while (engine->time().time < until - 1e-6) frames(1);
    }
};

}  // namespace korvane::testing
