#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class GameManager;
class PlayerMotor;

// Places one power item at a time high over the track ahead of the robot, at random intervals.
class SpawnItems : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override {
        for (const kv::Prefab& p : items) out.push_back(&p);
        out.push_back(&diamond);
    }
    std::vector<kv::Prefab> items;  // one is picked at random for each placement
    int itemCount = 0;
    glm::vec3 spawnPosShield{0.0f};
    kv::Ref<kv::GameObject> playerTransform, player;
    kv::Ref<PlayerMotor> _player;
    float longDistance = 37;
    float spawnTimer = 0;
    float timeSpawn = 0;
    float minTimeSpawn = 6, maxTimeSpawn = 12;
    int shieldAmount = 1;
    kv::Ref<GameManager> gmScript;
    kv::Prefab diamond;  // the collectible, placed by hand at running height where items come

    // Places the item template named `name` (or the diamond) where the next item would come.
    bool place(std::string_view name);

    void start() override;
    void update() override;
    void spawnShield();

private:
    void aim();

    // The threshold is drawn every frame, so how often it draws follows the frame time; a stream
    // of its own keeps that from changing the track a seed lays.
    kv::RandomStream random_;
};

}  // namespace korvane
