#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// An arm projectile's own end: a little under a second after it appears, or at once on the
// ground. Enemies remove the ones that hit them. Its age restarts each time it comes from a pool.
class BulletDestroy : public kv::Component {
public:
    static constexpr float kLifetime = 0.99f;

    void onEnable() override { age_ = 0; }
    void update() override;
    void onCollisionEnter(const kv::Collision& collision) override;
    void vanish();

private:
    float age_ = 0;
};

}  // namespace korvane
