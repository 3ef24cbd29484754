#pragma once

namespace kv {

// Where a mover's last move touched something: Below is the ground, Above a ceiling.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(unsigned(a) | unsigned(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(unsigned(a) & unsigned(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool any(CollisionFlags f) { return f != CollisionFlags::None; }

}  // namespace kv
