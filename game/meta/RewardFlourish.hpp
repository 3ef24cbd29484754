#pragma once
#include <glm/glm.hpp>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// What a purchase or a reward feels like: a sound and a short swell of the object it sits on. It
// runs on real time, so it plays out the same in a paused menu.
class RewardFlourish : public kv::Component {
public:
    const kv::AudioClip* sound = nullptr;
    kv::Ref<kv::AudioSource> source;  // through the effects group
    float duration = 0.35f;
    float swell = 0.25f;  // of the rest scale, at the peak

    void play();
    void update() override;
    bool playing() const { return elapsed_ < duration; }

private:
    glm::vec3 rest_{1};
    float elapsed_ = 1e9f;
};

}  // namespace korvane
