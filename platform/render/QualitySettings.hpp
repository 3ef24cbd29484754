#pragma once
#include <string>
#include <vector>

namespace kv {

// One graphics quality level.
struct QualityLevel {
    std::string name;
    float renderScale;    // the 3D scene is drawn at this fraction of the drawable size, then scaled up
    int msaaSamples;      // 0: no multisampling (the driver may offer fewer than asked)
    bool shadows;         // planar shadows of shadow casters on the ground
    float particleScale;  // the share of particle cubes an effect should make (read by the game)
};

// The game's three levels, chosen in the settings (stored under "Graphic"):
//   0 "Low":    full scale, no MSAA, no shadows, half the particles. What a first launch plays
//               at, so it must not look soft: drawing straight into the window costs less than
//               a smaller picture plus the pass that scales it up, on a software rasteriser too.
//   1 "Medium": full scale, 2x MSAA, shadows, three quarters of the particles.
//   2 "High":   full scale, 4x MSAA, shadows, every particle.
// The interface is always drawn at full resolution.
class QualitySettings {
public:
    static void setQualityLevel(int level);  // clamped to the levels there are
    static int qualityLevel();
    static const QualityLevel& current();
    static const QualityLevel& level(int index);  // clamped
    static int levelCount();
    static std::vector<std::string> names();
};

}  // namespace kv
