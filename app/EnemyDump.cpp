/*
 * Writes the enemies, the spawner, the kill combo and the notice strips as JSON, reading the scene
 * without changing it. "enemies" and "notices" are written every time, if need be empty, while
 * "spawner", "intro" and "combo" appear only when their component is found, even on an inactive
 * object.
 */
#include "app/EnemyDump.hpp"

#include <string>

#include "game/common/SceneRefs.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/player/countKilled.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/BirdMotor.hpp"
#include "game/world/CloudMotor.hpp"
#include "game/world/EnemyHitPoints.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/PassedRemover.hpp"

namespace korvane {

namespace {
// The kind as --spawn writes it, and the hit points where the thing has them (-1: none).
bool describe(const kv::GameObject& o, std::string& kind, int& hp) {
    // Reset first, because the caller passes the same variable for object after object. The first
    // matching component below decides the kind; a robot of kind 2 becomes "robot:2".
    hp = -1;
    if (auto* p = o.getComponent<EnemyPoint>()) {
        kind = "robot:" + std::to_string(p->kind);
        hp = p->counter;
    } else if (auto* g = o.getComponent<BigEnemyPoint>()) {
        kind = "giant:" + std::to_string(g->kind);
        hp = g->counter;
    } else if (o.getComponent<BirdMotor>()) {
        kind = "sword";
    } else if (o.getComponent<CloudMotor>()) {
        kind = "cloud";
    } else if (o.getComponent<PassedRemover>()) {
        kind = "spike";
    } else {
        return false;
    }
    return true;
}

void dumpLiveEnemies(Json& j, const kv::Engine& engine) {
    j.beginArray("enemies");
    std::string kind;
    int hp = 0;
    for (const kv::GameObject* o : engine.objects()) {
        // When describe answers false, kind still holds the text of an earlier object, so such an
        // object has to be skipped before anything is written.
        if (o->destroyed() || !o->activeInHierarchy() || !describe(*o, kind, hp)) continue;
        j.beginObject().field("name", o->name).field("kind", kind);
        // 0 hit points are still written; a negative value, such as the -1 of a sword or a cloud,
        // leaves the field out.
        if (hp >= 0) j.field("hp", hp);
        j.field("position", o->transform().position()).endObject();
    }
    j.endArray();
}

void dumpSpawner(Json& j, const EnemySpawn& s) {
    j.beginObject("spawner");
    j.beginObject("timers")
        .field("spawnTimer", s.spawnTimer)
        .field("spawnTimerGiant", s.spawnTimerGiant)
        .field("spawnTimerSpike", s.spawnTimerSpike)
        .field("spawnTimerBird", s.spawnTimerBird)
        .field("spawnTimerCloud", s.spawnTimerCloud)
        .endObject();
    j.beginObject("batches")
        .field("enemies", s.enemies)
        .field("giantEnemies", s.giantEnemies)
        .field("countSpike", s.countSpike)
        .field("countBird", s.countBird)
        .field("countCloud", s.countCloud)
        .endObject();
    j.field("newposspikeZ", s.newposspikeZ).field("newposCloudZ", s.newposCloudZ);
    j.endObject();
    // A section of its own beside "spawner", though it is read from the same component. It is
    // written with no introduction on screen too, so "open" is the field to test first.
    j.beginObject("intro")
        .field("open", s.introOpen())
        .field("title", s.introTitle())
        .field("description", s.introDescription())
        .field("armed", s.introArmed())
        .endObject();
}

// countKilling is the counter itself, while count and grade are read from the text objects, so a
// dump can show the two apart.
void dumpCombo(Json& j, const countKilled& c) {
    j.beginObject("combo")
        .field("countKilling", c.countKilling)
        .field("count", textOf(c.textCountKill))
        .field("grade", textOf(c.textGradeKill))
        .field("shown", shown(c.killingPanel))
        .endObject();
}

void dumpStrip(Json& j, const char* key, const kv::GameObject* holder) {
    j.beginArray(key);
    // With no holder, or a holder without the list, the array stays empty but is still there.
    // Entries whose notice is gone or destroyed are passed over, so the array can be shorter than
    // listNotif.
    if (auto* strip = holder ? holder->getComponent<ListNotifiationsHorizontal>() : nullptr)
        for (const auto& n : strip->listNotif)
            if (const kv::GameObject* notice = n.get(); notice && !notice->destroyed()) j.field({}, notice->name);
    j.endArray();
}
}  // namespace

void dumpEnemies(Json& j, const kv::Engine& engine) {
    dumpLiveEnemies(j, engine);
    if (const EnemySpawn* s = engine.findComponentIncludingInactive<EnemySpawn>()) dumpSpawner(j, *s);
    if (const countKilled* c = engine.findComponentIncludingInactive<countKilled>()) dumpCombo(j, *c);
    j.beginObject("notices");
    dumpStrip(j, "power", engine.findWithTag(tags::NotifSpell));
    dumpStrip(j, "enemy", engine.findWithTag(tags::NotifEnemies));
    j.endObject();
}

}  // namespace korvane
