/*
 * Wires the enemies into the run scene. One kit of shared effects is made first and handed to the
 * template makers, whose results fill the spawner on the game manager's object; the HUD comes last
 * because it takes that filled spawner. The robot must already stand with its children, since the
 * storm cloud is looked up among them by name.
 */
#include "game/scenes/gameplay/EnemyScene.hpp"

#include "game/common/GameMixer.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/gameplay/Effects.hpp"
#include "game/scenes/gameplay/EnemyHud.hpp"
#include "game/scenes/gameplay/EnemyModels.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/CloudBurnPoint.hpp"
#include "game/world/EnemySpawn.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"

namespace korvane {

void buildEnemies(kv::Engine& e, GameManager& gm, kv::GameObject& robot) {
    kv::GameObject& manager = gm.gameObject();
    manager.addComponent<ClonePools>();

    enemies::EnemyKit kit = enemies::EnemyKit::make();
    auto& knock = e.create("HitKnock").addComponent<kv::AudioSource>();
    knock.playOnAwake = false;
    knock.output = &gameMixer().effects();
    // Set before the templates below are made, as they are handed the kit in the state it has
    // then.
    kit.knock = knock;
    auto& spawner = manager.addComponent<EnemySpawn>();
    spawner.enemy = enemies::groundRobots(kit);
    spawner.giantEnemy = enemies::giants(kit);
    spawner.spikeToSpawn = enemies::spikes(effects::trapBreak());
    spawner.birdToSpawn = enemies::flyingSword(kit, redMarkerTemplate());
    spawner.cloudToSpawn = enemies::blackCloud();

    // Without such a child the burn is left out and the rest still gets built.
    if (kv::GameObject* storm = robot.findChild(names::StormCloudEffect)) {
        auto& sound = storm->addComponent<kv::AudioSource>();
        sound.playOnAwake = false;
        sound.output = &gameMixer().effects();
        sound.setVolume(0.5f);
        auto& burn = storm->addComponent<CloudBurnPoint>();
        burn.bublePoint = kit.bubble;
        burn.soundClips = {gameClips().clip(clips::BURN)};
    }
    buildEnemyHud(e, gm, spawner);
}

}  // namespace korvane
