/*
 * Writes the state of the fight as three JSON sections, reading the scene without changing it. The
 * counts are taken afresh on each call by walking the engine's objects, and inactive objects are
 * left out of them. Each helper closes what it opens, so the sections end up side by side in
 * whatever object the caller has open.
 */
#include "app/CombatDump.hpp"

#include <array>
#include <string_view>

#include "app/Json.hpp"
#include "game/player/BulletDestroy.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/player/firebutton.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/Diamond.hpp"
#include "game/world/Helthbar.hpp"
#include "game/world/ItemThunder.hpp"
#include "game/world/ShieldItemMotor.hpp"
#include "game/world/SpeedItemMotor.hpp"
#include "game/world/wingsItem.hpp"

namespace korvane {

namespace {
void dumpWeapons(Json& j, const kv::Engine& engine) {
    const firebutton* fire = engine.findComponentIncludingInactive<firebutton>();
    // The position in this array ties a tag to its counter in live, so both loops below must use
    // the same index.
    const Tag kinds[3] = {tags::fire, tags::fire1, tags::fire2};
    int live[3] = {0, 0, 0};
    // compareTag adds 1 or 0: two active shots tagged fire and one tagged fire2 give 2, 0, 1. A
    // shot with some other tag is counted nowhere.
    for (const kv::GameObject* o : engine.objects())
        if (o->activeInHierarchy() && o->getComponent<BulletDestroy>())
            for (int k = 0; k < 3; ++k) live[k] += o->compareTag(kinds[k]);
    j.beginObject("weapons");
    if (fire) j.field("BulletNumber", fire->BulletNumber).field("RobotLevel", fire->RobotLevel).field("RobotNumber", fire->RobotNumber).field("held", fire->held());
    j.beginObject("projectiles");
    for (int k = 0; k < 3; ++k) j.field(kinds[k].name, live[k]);
    j.endObject();
    j.endObject();
}

void dumpUltimate(Json& j, const kv::Engine& engine) {
    const PlayerMotor* p = engine.findComponentIncludingInactive<PlayerMotor>();
    // Without a robot the whole section is missing, whereas "weapons" is still written when there
    // is no fire control.
    if (!p) return;
    j.beginObject("ultimate")
        .field("ultimate", p->ultimate)
        .field("timerUltimate", p->timerUltimate)
        .field("coolDownUltimate", p->coolDownUltimate)
        .field("charges", get(keys::Thunder))
        .endObject();
}

// Each instance has the same plain signature, so its address can stand in the table of kinds
// below.
template <class T>
bool has(const kv::GameObject& o) {
    return o.getComponent<T>() != nullptr;
}

void dumpItems(Json& j, const kv::Engine& engine) {
    struct Kind {
        std::string_view name;
        bool (*is)(const kv::GameObject&);
    };
    static constexpr std::array<Kind, 6> kinds = {{{"shield", has<ShieldItemMotor>},
                                                   {"boot", has<SpeedItemMotor>},
                                                   {"wings", has<wingsItem>},
                                                   {"thunder", has<ItemThunder>},
                                                   {"health", has<Helthbar>},
                                                   {"diamond", has<Diamond>}}};
    std::array<int, kinds.size()> live{};
    // The kinds are tested independently: an object carrying two of these components counts under
    // both.
    for (const kv::GameObject* o : engine.objects())
        if (o->activeInHierarchy())
            for (size_t k = 0; k < kinds.size(); ++k) live[k] += kinds[k].is(*o);
    j.beginObject("items");
    // Kinds with no live item are written as 0, so a reader finds the same keys in every dump.
    for (size_t k = 0; k < kinds.size(); ++k) j.field(kinds[k].name, live[k]);
    j.endObject();
}
}  // namespace

void dumpCombat(Json& j, const kv::Engine& engine) {
    dumpWeapons(j, engine);
    dumpUltimate(j, engine);
    dumpItems(j, engine);
}

}  // namespace korvane
