#pragma once

namespace kv {

// Size of what is drawn, in drawable pixels. The window (or the headless run's notional screen)
// writes it; the user interface and the camera read it.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpiScale = 1.0f;
};

}  // namespace kv
