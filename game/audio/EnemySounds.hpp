#pragma once
#include "platform/audio/AudioClip.hpp"

namespace korvane {

// The sounds of the fight on the enemies' side, made in code like the rest.
class EnemySounds {
public:
    using AudioClip = kv::AudioClip;
    static AudioClip hit();     // "HIT": a shot ringing on armour
    static AudioClip crush();   // "CRUSH": a robot breaking apart, metal and a thud
    static AudioClip slash();   // "SLASH": a flying sword's blade through the air and into the robot
    static AudioClip burn();    // "BURN": the black cloud's crackle, loops seamlessly
    static AudioClip intro();   // "INTRO": a warning sting as a new enemy is introduced
};

}  // namespace korvane
