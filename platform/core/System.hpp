#pragma once

namespace kv {

class GameObject;

// An engine-wide service stepped by the frame (input, physics, audio, rendering, network).
// Each hook runs at its place in the frame order.
class System {
public:
    virtual ~System() = default;
    virtual void beginFrame() {}            // input and network completions
    virtual void fixedStep(float /*dt*/) {} // physics, before the components' fixedUpdate
    virtual void render() {}                // after late update
    virtual void endFrame() {}
    virtual void objectDestroyed(GameObject&) {}
    // A pooled object put away (Engine::park): let go of it as if it were destroyed. Rejoined: take
    // it as newly built.
    virtual void objectParked(GameObject&) {}
    virtual void objectRejoined(GameObject&) {}
    virtual void sceneLoaded() {}
};

}  // namespace kv
