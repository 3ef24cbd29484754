#pragma once
#include <cstdint>

namespace kv {

// Frame time of the running engine. Game time follows the global time scale; real time does not.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 0.1f;  // a long hitch must not tunnel through the track

    static float deltaTime();          // scaled; the fixed step inside fixedUpdate
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();              // game seconds since start
    static double unscaledTime();      // real seconds since start
    static double timeSinceLevelLoad();
    static uint64_t frameCount();
};

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double time = 0, unscaledTime = 0, levelLoadTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace kv
