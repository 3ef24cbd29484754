#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

class GameManager;
class PlayerMotor;

// The burn of a black cloud, on the robot's "StormCloudEffect": every half second of game time
// it takes one Battery per cloud touched, for five seconds after the last cloud.
class CloudBurnPoint : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.push_back(&bublePoint); }
    GameManager* gameManager = nullptr;
    int reward = 1;
    kv::Prefab bublePoint;
    glm::vec3 bublePointOffsetPos{2, 0, 1};
    float timeDelayBurn = 0;
    bool burningPoint = false;
    float timeBurn = 5;
    kv::Ref<PlayerMotor> _player;
    std::vector<const kv::AudioClip*> soundClips;
    kv::Ref<kv::AudioSource> audioSource;
    int cloudCountHit = 0;

    static constexpr float kBurnSeconds = 5;
    static constexpr float kDrainPeriod = 0.5f;

    void onEnable() override;
    void update() override;
    void burnPoint();
};

}  // namespace korvane
