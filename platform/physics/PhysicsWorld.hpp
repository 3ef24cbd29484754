#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/System.hpp"
#include "platform/physics/BodySolver.hpp"
#include "platform/physics/BroadPhase.hpp"
#include "platform/physics/LayerMatrix.hpp"
#include "platform/physics/PairSet.hpp"
#include "platform/physics/PhysicsEvent.hpp"
#include "platform/physics/RaycastHit.hpp"

namespace kv {

class Engine;
class GameObject;
class Collider;
class Body;
class CharacterMover;

// The physics of one engine: colliders, bodies and movers register themselves when they wake up.
// Each fixed step integrates the bodies, then finds trigger overlaps and new contacts and calls
// the components. Add it to the engine before building scenes.
//
// Triggers: a pair is tested only if one side moves (has a Body or CharacterMover on its object
// or a parent), one side is a trigger, the two do not move together, and their layers meet.
// A mover or body is tested along the whole way it moved since the last step, so nothing crosses
// a trigger unseen however fast it goes; being placed somewhere by code is no way travelled.
// Enter and exit are called on every enabled component of both colliders' objects, and for a
// collider that moves with a Body on a parent, on the body's object too. Colliders under a
// CharacterMover move with it but their events stay on their own object: the shield around the
// robot must not report its touches as the robot's.
// A collider that goes inactive or disabled, or is destroyed, leaves its pairs without an exit;
// becoming active again inside a trigger enters it again.
class PhysicsWorld : public System {
public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Pulls bodies with useGravity. Movers take displacements, so game code reads it for its own falling.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    PhysicsWorld();
    ~PhysicsWorld() override;
    static PhysicsWorld* current();  // on the current engine, or null

    // Layer pairs that neither collide nor trigger. Layers are 0..31; others are left alone.
    void ignoreLayerCollision(int a, int b, bool ignore = true) { layers_.setIgnore(a, b, ignore); }
    bool layersIgnore(int a, int b) const { return layers_.ignores(a, b); }

    // Queries see positions as of the last physics step or the first query of the frame.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    std::vector<Collider*> overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = false);
    // The same into a list the caller keeps (cleared first), for code that asks every frame.
    void overlapBox(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& out,
                    uint32_t layerMask = kAllLayers, bool includeTriggers = false);
    void overlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                       uint32_t layerMask = kAllLayers, bool includeTriggers = false);

    size_t colliderCount() const { return colliderCount_; }
    size_t bodyCount() const { return bodies_.size(); }

    // System
    void beginFrame() override;
    void fixedStep(float dt) override;
    void objectParked(GameObject& o) override;
    void objectRejoined(GameObject& o) override;

    // Used by the components.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Body& b);
    void remove(Body& b);
    // Solid colliders a mover can stand on or run into near region.
    void gatherObstacles(const CharacterMover& mover, const Aabb& region, std::vector<Collider*>& out);

private:
    void refresh();
    void readColliders();
    void ensureFresh() {
        if (stale_) refresh();
    }
    void resolve(Collider& c);
    void unresolveBelow(GameObject& root);
    void release(const Body* body, const CharacterMover* mover);
    void rebuildBodyColliders(Body& b);
    void gatherTravel();
    void findTriggerPairs();
    void queueEvents();
    void overlap(const WorldShape& shape, uint32_t layerMask, bool includeTriggers, std::vector<Collider*>& out);
    PhysicsEvent makeEvent(PhysicsEvent::Kind kind, const PairRecord& r) const;

    LayerMatrix layers_;
    BroadPhase broad_;
    std::vector<Body*> bodies_;
    size_t bodiesPutAway_ = 0, collidersPutAway_ = 0;  // ever parked with a body: room kept for them
    BodySolver solver_;
    PairSet triggers_, nextTriggers_, contacts_, nextContacts_;
    std::vector<PhysicsEvent> events_;
    std::vector<Collider*> found_;  // scratch of unresolveBelow and rebuildBodyColliders
    std::vector<Collider*> moverCapsules_;  // the movers' own colliders
    std::vector<Collider*> moving_;  // the active ones that move with a body or a mover, as last read
    uint32_t nextId_ = 1;
    size_t colliderCount_ = 0;
    bool stale_ = true;
};

}  // namespace kv
