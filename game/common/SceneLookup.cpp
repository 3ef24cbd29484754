/*
 * Wraps the engine's scene lookups so that a failed one is logged once, and keeps the main camera
 * between calls.
 */
#include "game/common/SceneLookup.hpp"

#include <unordered_set>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"

namespace korvane {

void reportMissing(const std::string& what) {
    static std::unordered_set<std::string> reported;
    // insert() yields true only for a new text, so a lookup failing every frame logs one line.
    if (reported.insert(what).second) kv::Log::write(what);
}

kv::GameObject* findTagged(Tag tag) {
    kv::GameObject* o = kv::findWithTag(tag);
    if (!o) reportMissing("scene: no object tagged '" + std::string(tag) + "'");
    return o;
}

kv::GameObject* findNamed(ObjectName name) {
    kv::GameObject* o = kv::find(name);
    if (!o) reportMissing("scene: no object named '" + std::string(name) + "'");
    return o;
}

kv::Camera* mainCamera(kv::Ref<kv::Camera>& kept) {
    if (kv::Camera* c = kept.get()) {
        const kv::GameObject& o = c->gameObject();
        if (c->enabled && !o.destroyed() && o.activeInHierarchy() && o.compareTag(tags::MainCamera)) return c;
    }
    kv::Camera* c = kv::Camera::main();
    // A null result is kept too, which makes the next call search again.
    kept = c;
    return c;
}

}  // namespace korvane
