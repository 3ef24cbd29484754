#include "game/world/WorldClone.hpp"

#include "platform/core/Engine.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

kv::GameObject& worldClone(const kv::Prefab& prefab, glm::vec3 position, kv::GameObject* parent) {
    return kv::instantiate(prefab, position, glm::quat(1, 0, 0, 0), parent);
}

kv::GameObject* cloneIfAny(const kv::Prefab& prefab, glm::vec3 position) {
    return prefab ? &worldClone(prefab, position) : nullptr;
}

kv::GameObject* rewardBubble(const kv::Prefab& bubble, glm::vec3 position, const std::string& text,
                             kv::GameObject* parent) {
    if (!bubble) return nullptr;
    kv::GameObject& b = worldClone(bubble, position, parent);
    if (kv::GameObject* holder = b.child(0))
        if (kv::GameObject* label = holder->child(0))
            if (auto* t = label->getComponent<kv::Text>()) t->text = text;
    kv::destroy(b, 2);
    return &b;
}

}  // namespace korvane
