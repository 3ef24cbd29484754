#include "game/scenes/gameplay/TrackTiles.hpp"

#include <functional>
#include <string>

#include "game/state/SceneNames.hpp"
#include "game/world/TrapController.hpp"
#include "game/world/slowTime.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace korvane::track {

TrackLook TrackLook::make() {
    TrackLook l;
    l.ground = kit::material("Ground", {0.36f, 0.55f, 0.38f});
    l.groundSide = kit::material("GroundSide", {0.22f, 0.26f, 0.3f});
    l.obstacle = kit::material("Obstacle", {0.86f, 0.55f, 0.22f});
    l.trap = kit::material("Trap", {0.55f, 0.57f, 0.62f});
    l.crystal = kit::material("Crystal", {0.35f, 0.85f, 1.0f});
    l.crystal->emissionColor = {0.1f, 0.4f, 0.6f, 1.0f};
    l.crystal->enableKeyword("_EMISSION");
    l.pillar = kit::material("Pillar", {0.85f, 0.86f, 0.9f});
    l.pit = kit::material("Pit", {0.03f, 0.03f, 0.05f}, "Unlit");
    l.lip = kit::material("PitLip", {1.0f, 0.97f, 0.85f}, "Unlit");
    l.finish = kit::material("Finish", {0.98f, 0.82f, 0.2f});
    l.finish->emissionColor = {0.4f, 0.3f, 0.0f, 1.0f};
    l.finish->enableKeyword("_EMISSION");
    return l;
}

namespace {

constexpr float kMarkLength = 1.6f, kMarkSpacing = 5.0f;

// Builds one tile's pieces along its own z from 0 to its length.
class TileBuilder {
public:
    TileBuilder(kv::Engine& e, kv::GameObject& root, const TrackLook& look, const kv::Prefab& trapBreak,
                const kv::Prefab& diamond)
        : e_(e), root_(root), look_(look), trapBreak_(trapBreak), diamond_(diamond) {}

    void ground(float z0, float z1) {
        const float len = z1 - z0;
        const float mid = (z0 + z1) * 0.5f;
        kit::box(e_, {.parent = &root_,
                      .name = "Ground",
                      .center = {0, kGroundTop - 0.5f, mid},
                      .size = {kTrackWidth, 1.0f, len},
                      .tag = tags::Ground});
        kit::part(e_, {.parent = &root_,
                       .name = "GroundTop",
                       .mesh = kv::Mesh::Box,
                       .position = {0, kGroundTop - 0.5f, mid},
                       .scale = {kTrackWidth, 1.0f, len},
                       .material = look_.ground});
        kit::part(e_, {.parent = &root_,
                       .name = "GroundBase",
                       .mesh = kv::Mesh::Box,
                       .position = {0, kGroundTop - 2.0f, mid},
                       .scale = {kTrackWidth - 0.6f, 2.0f, len - 0.4f},
                       .material = look_.groundSide});
        // Dashes along both edges of the lane stream under the robot and tell the eye how fast it
        // goes; flat, they stop nothing, and as boxes they join the track's one instanced draw.
        for (float z = z0 + 1.0f; z + kMarkLength < z1 - 0.5f; z += kMarkSpacing)
            for (float side : {-1.0f, 1.0f})
                kit::part(e_, {.parent = &root_,
                               .name = "LaneMark",
                               .mesh = kv::Mesh::Box,
                               .position = {side * (kTrackWidth * 0.5f - 0.45f), kGroundTop + 0.01f, z + kMarkLength * 0.5f},
                               .scale = {0.22f, 0.02f, kMarkLength},
                               .material = look_.lip});
        // Posts along the edges: they give the eye the speed, and stop nothing on the lane.
        for (float z = z0 + 2.5f; z < z1 - 1.0f; z += 10.0f)
            for (float side : {-1.0f, 1.0f}) {
                kv::GameObject& post =
                    kit::part(e_, {.parent = &root_,
                                   .name = "Pillar",
                                   .mesh = kv::Mesh::Cylinder,
                                   .position = {side * (kTrackWidth * 0.5f + 0.4f), kGroundTop + 0.6f, z},
                                   .scale = {0.35f, 0.8f, 0.35f},
                                   .material = look_.pillar});
                post.addComponent<kv::BoxCollider>();
                post.getComponent<kv::MeshRenderer>()->castShadows = false;  // it would fall beside the track
            }
    }

    // Beneath a gap lies a kill zone: falling into it is a short slow-motion moment, then death.
    void gap(float z0, float z1) {
        kv::GameObject& zone = kit::box(e_, {.parent = &root_,
                                             .name = "KillZone",
                                             .center = {0, kGroundTop - 3.5f, (z0 + z1) * 0.5f},
                                             .size = {kTrackWidth + 6.0f, 3.0f, z1 - z0 + 1.0f},
                                             .trigger = true});
        zone.addComponent<slowTime>();
        // A gap reads as a pit: a dark shaft filling the opening up to just under the lane, and a
        // lit lip on both edges, so the eye finds the drop before the robot does. From the low
        // view behind the robot the far wall is most of what shows of a gap, and lit like the
        // track it read as a step up; the shaft stands in front of it. Looks only: nothing here
        // collides.
        constexpr float kShaftDepth = 12.0f, kUnderLane = 0.03f;
        kit::part(e_, {.parent = &root_,
                       .name = "PitShade",
                       .mesh = kv::Mesh::Box,
                       .position = {0, kGroundTop - kUnderLane - kShaftDepth * 0.5f, (z0 + z1) * 0.5f},
                       .scale = {kTrackWidth - 0.02f, kShaftDepth, z1 - z0 - 0.04f},
                       .material = look_.pit});
        for (float z : {z0 + 0.15f, z1 - 0.15f})
            kit::part(e_, {.parent = &root_,
                           .name = "PitLip",
                           .mesh = kv::Mesh::Box,
                           .position = {0, kGroundTop + 0.01f, z},
                           .scale = {kTrackWidth, 0.04f, 0.3f},
                           .material = look_.lip});
    }

    // A crate the robot must jump. Its face carries a deadly trap, so a robot that runs into it
    // dies instead of standing still.
    void crate(float z, float height) {
        const glm::vec3 c{0, kGroundTop + height * 0.5f, z};
        kit::box(e_,
                 {.parent = &root_, .name = "Crate", .center = c, .size = {3.0f, height, 1.2f}, .tag = tags::obstacle});
        kit::part(e_, {.parent = &root_,
                       .name = "CrateLook",
                       .mesh = kv::Mesh::Box,
                       .position = c,
                       .scale = {3.0f, height, 1.2f},
                       .material = look_.obstacle});
        kit::part(e_, {.parent = &root_,
                       .name = "CrateBand",
                       .mesh = kv::Mesh::Box,
                       .position = c + glm::vec3(0, height * 0.25f, 0),
                       .scale = {3.05f, 0.12f, 1.25f},
                       .material = look_.groundSide});
        kit::box(e_, {.parent = &root_,
                      .name = "CrateFace",
                      .center = {0, c.y, z - 0.7f},
                      .size = {3.2f, height - 0.05f, 0.3f},
                      .trigger = true,
                      .tag = tags::TRAP_CRYSTAL});
    }

    // Spikes that wear the health bar and break when touched.
    void spikes(float z) {
        kv::GameObject& trap = kit::box(e_, {.parent = &root_,
                                             .name = "Spikes",
                                             .center = {0, kGroundTop + 0.35f, z},
                                             .size = {3.0f, 0.7f, 1.0f},
                                             .trigger = true,
                                             .tag = tags::Urban_trace});
        trap.addComponent<TrapController>().deadEffect = trapBreak_;
        kit::part(e_, {.parent = &trap,
                       .name = "Plate",
                       .mesh = kv::Mesh::Box,
                       .position = {0, -0.3f, 0},
                       .scale = {3.0f, 0.1f, 1.0f},
                       .material = look_.groundSide});
        for (float x = -1.2f; x <= 1.21f; x += 0.6f)
            kit::part(e_, {.parent = &trap,
                           .name = "Spike",
                           .mesh = kv::Mesh::Cone,
                           .position = {x, 0.0f, 0},
                           .scale = {0.35f, 0.6f, 0.35f},
                           .material = look_.trap});
    }

    // A crystal that kills on contact, even with the speed boot.
    void crystal(float z) {
        kv::GameObject& trap = kit::box(e_, {.parent = &root_,
                                             .name = "Crystal",
                                             .center = {0, kGroundTop + 0.6f, z},
                                             .size = {2.6f, 1.2f, 0.8f},
                                             .trigger = true,
                                             .tag = tags::TRAP_CRYSTAL});
        trap.addComponent<TrapController>().deadEffect = trapBreak_;
        for (float x : {-0.9f, 0.0f, 0.9f})
            kit::part(e_, {.parent = &trap,
                           .name = "Shard",
                           .mesh = kv::Mesh::Cone,
                           .position = {x, 0.0f, 0},
                           .scale = {0.5f, 1.2f + (x == 0 ? 0.3f : 0.0f), 0.5f},
                           .material = look_.crystal,
                           .eulerDegrees = {0, 45, x * 10}});
    }

    // A collectible at `height` over the ground top; it goes with its tile.
    void diamond(float z, float height) {
        if (!diamond_) return;
        kv::GameObject& d = diamond_.build(e_);
        d.setParent(&root_, false);
        d.transform().setLocalPosition({0, kGroundTop + height, z});
    }

    void finishGate(float z) {
        kit::box(e_, {.parent = &root_,
                      .name = "WallEnd",
                      .center = {0, kGroundTop + 3.0f, z},
                      .size = {kTrackWidth + 2, 6.0f, 1.0f},
                      .trigger = true,
                      .tag = tags::WALL_END});
        for (float side : {-1.0f, 1.0f})
            kit::part(e_, {.parent = &root_,
                           .name = "GatePost",
                           .mesh = kv::Mesh::Box,
                           .position = {side * (kTrackWidth * 0.5f + 0.5f), kGroundTop + 3.0f, z},
                           .scale = {0.6f, 6.0f, 0.6f},
                           .material = look_.finish});
        kit::part(e_, {.parent = &root_,
                       .name = "GateBeam",
                       .mesh = kv::Mesh::Box,
                       .position = {0, kGroundTop + 6.2f, z},
                       .scale = {kTrackWidth + 1.6f, 0.6f, 0.6f},
                       .material = look_.finish});
    }

private:
    kv::Engine& e_;
    kv::GameObject& root_;
    const TrackLook& look_;
    const kv::Prefab& trapBreak_;
    const kv::Prefab& diamond_;
};

kv::Prefab tile(std::string name, TrackLook look, kv::Prefab trapBreak, kv::Prefab diamond,
                std::function<void(TileBuilder&)> shape) {
    return {name, [=](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& root = e.create(name);
                TileBuilder b(e, root, look, trapBreak, diamond);
                shape(b);
                return root;
            }};
}

}  // namespace

TileLists makeTiles(const TrackLook& look, const kv::Prefab& trapBreak, const kv::Prefab& diamond) {
    const float L = kTileLength;
    TileLists t;
    auto add = [&](std::string name, std::function<void(TileBuilder&)> shape) {
        t.main.push_back(tile(std::move(name), look, trapBreak, diamond, std::move(shape)));
    };
    add("TileOpen", [=](TileBuilder& b) { b.ground(0, L); });
    add("TileCrate", [=](TileBuilder& b) { b.ground(0, L); b.crate(15, 1.0f); });
    add("TileGap", [=](TileBuilder& b) { b.ground(0, 13); b.gap(13, 17); b.ground(17, L); });
    add("TileSpikes", [=](TileBuilder& b) { b.ground(0, L); b.spikes(10); b.spikes(21); });
    add("TileCrates", [=](TileBuilder& b) { b.ground(0, L); b.crate(9, 1.0f); b.crate(22, 1.4f); });
    add("TileGapCrate", [=](TileBuilder& b) { b.ground(0, 8); b.gap(8, 12); b.ground(12, L); b.crate(22, 1.2f); });
    // Diamonds only on the later tiles, in the path of the jump that clears the danger: three make
    // a reward chest, so a run has to get somewhere to earn one.
    add("TileWideGap", [=](TileBuilder& b) { b.ground(0, 12); b.gap(12, 18); b.ground(18, L); b.diamond(15, 2.2f); });
    add("TileCrystals", [=](TileBuilder& b) { b.ground(0, L); b.crystal(10); b.spikes(22); });
    add("TileDoubleGap", [=](TileBuilder& b) {
        b.ground(0, 6); b.gap(6, 10); b.ground(10, 19); b.gap(19, 23); b.ground(23, L);
    });
    add("TileTower", [=](TileBuilder& b) { b.ground(0, L); b.crate(14, 2.2f); b.diamond(14, 3.6f); b.crystal(25); });
    t.easy.assign(t.main.begin(), t.main.begin() + 4);
    t.medium.assign(t.main.begin(), t.main.begin() + 7);
    // The last tile: the finish gate, then the track ends and the robot drops off its edge.
    t.finish = tile("TileFinish", look, trapBreak, {}, [](TileBuilder& b) {
        b.ground(0, 50);
        b.finishGate(46);
    });
    return t;
}

}  // namespace korvane::track
