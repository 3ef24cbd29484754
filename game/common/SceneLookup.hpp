#pragma once
#include <string>
#include <string_view>
#include <type_traits>

#include "game/common/ChildSlots.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class Camera;
}

namespace korvane {

// Finding what the scene wired. An object that is missing is a configuration error: the game
// goes on without it, and the lookup writes what was missing to the diagnostic log, once per
// missing thing, so a scene that lost a piece says which.
kv::GameObject* findTagged(Tag tag);          // an active object with the tag
kv::GameObject* findNamed(ObjectName name);   // an active object with the name
void reportMissing(const std::string& what);  // logs the line the first time it is reported

// kv::Camera::main() for a reader that asks every frame: the camera found is kept in `kept`, and
// serves while it is still enabled on an active object tagged MainCamera (a scene has one), so
// the tag is looked up again only when that camera goes.
kv::Camera* mainCamera(kv::Ref<kv::Camera>& kept);

// A child by its slot. A missing parent is silent (a notice that has expired); a parent without
// the child is reported.
template <ChildSlot Slot>
kv::GameObject* childAt(const kv::GameObject* parent, Slot slot) {
    if (!parent) return nullptr;
    if (kv::GameObject* c = parent->child(size_t(slot))) return c;
    reportMissing("scene: '" + parent->name + "' has no child " + std::string(slotName(slot)) + " (" +
                  std::to_string(size_t(slot)) + ")");
    return nullptr;
}

}  // namespace korvane
