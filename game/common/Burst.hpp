#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "game/world/WorldClone.hpp"
#include "platform/core/Component.hpp"

namespace korvane {

// A particle burst made of small cubes (the children): they fly out, fall and shrink, and the
// burst removes itself when its life is over. A pooled burst opens afresh each time it is enabled.
class Burst : public kv::Component, public ReadyAhead {
public:
    float lifetime = 0.6f;
    float speed = 3.0f;        // initial speed of the pieces
    float upward = 2.0f;       // extra upward speed
    float gravity = -9.0f;
    float spread = 1.0f;       // 0: straight up, 1: all round
    float scatter = 0.2f;      // pieces start this far apart, so a burst never opens as one block
    bool unscaledTime = false;

    void onEnable() override;
    void update() override;
    void getReady() override;  // where the pieces sit, taken once

private:
    std::vector<glm::vec3> velocity_;
    std::vector<glm::vec3> scale_;
    std::vector<glm::vec3> home_;  // where the pieces sit when built, for a pooled burst's next life
    float age_ = 0;
};

}  // namespace korvane
