#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace kv {

// An axis-aligned rectangle; on screen in drawable pixels with the origin at the bottom left.
struct ScreenRect {
    glm::vec2 min{0}, max{0};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    // Half-open, so two rects that share an edge never both contain a point on it.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    static ScreenRect of(glm::vec2 a, glm::vec2 b) { return {glm::min(a, b), glm::max(a, b)}; }
};

}  // namespace kv
