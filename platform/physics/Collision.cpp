/*
 * Gives the other object's tag, or an empty view when other is null.
 */
#include "platform/physics/Collision.hpp"

#include "platform/core/GameObject.hpp"

namespace kv {

std::string_view Collision::tag() const { return other ? std::string_view(other->tag()) : std::string_view(); }

}  // namespace kv
