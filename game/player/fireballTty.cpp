/*
 * Acts on the press, not while Space stays down, and does nothing when no fireball prefab is set.
 */
#include "game/player/fireballTty.hpp"

#include "game/common/Spawn.hpp"
#include "platform/input/Input.hpp"

namespace korvane {

void fireballTty::update() {
    if (!fireball || !kv::Input::getKeyDown(kv::Key::Space)) return;
    const glm::vec3 p = transform().position();
    spawn(fireball, {p.x, 0, p.z + 5});
}

}  // namespace korvane
