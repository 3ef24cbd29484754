#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace kv {

class Body;
class BroadPhase;
class LayerMatrix;
class PairSet;

// Moves the bodies through one fixed step and pushes them out of what they hit.
class BodySolver {
public:
    // How close two solids count as touching, so a body resting under gravity keeps its contact.
    static constexpr float kContactMargin = 0.01f;
    static constexpr int kMaxSubSteps = 16;

    // Contacts between colliders that are both ready go into contacts (not finished).
    void step(float dt, const glm::vec3& gravity, const std::vector<Body*>& bodies, BroadPhase& broad,
              const LayerMatrix& layers, PairSet& contacts);

    BodySolver() {
        own_.reserve(64);
        candidates_.reserve(256);
    }

private:
    void integrate(Body& b, float dt, const glm::vec3& gravity) const;
    void moveBody(Body& b, const glm::vec3& delta, BroadPhase& broad, int times = 1) const;
    void solve(Body& b, float dt, BroadPhase& broad, const LayerMatrix& layers, PairSet& contacts);

    std::vector<int> own_, candidates_;
};

}  // namespace kv
