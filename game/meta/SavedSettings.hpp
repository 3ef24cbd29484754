#pragma once

namespace korvane {

// The stored volumes and quality level, put into the mixer and the renderer. The program calls it
// once the store is open and before the first scene loads, so the first sound already plays at
// the player's volume and the first frame is drawn at the player's quality.
void applySavedSettings();

}  // namespace korvane
