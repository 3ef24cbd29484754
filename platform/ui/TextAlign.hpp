#pragma once

namespace kv {

enum class TextAlign {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
};

inline int horizontalOf(TextAlign a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
inline int verticalOf(TextAlign a) { return int(a) / 3; }    // 0 top, 1 middle, 2 bottom

}  // namespace kv
