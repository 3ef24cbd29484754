#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.hpp"

namespace kv {

class AudioClip;
class MixerGroup;

// A sound player on an object. The game thread owns this state; AudioSystem hands it to the mixer
// at the end of each frame and reads back which sounds ended at the start of the next.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Taken when play() is called: changing it later does not change what is sounding.
    const AudioClip* clip = nullptr;
    float pitch = 1.0f;          // playback rate; 0..3, read every frame
    bool loop = false;           // read every frame: switching it off lets a loop run out
    bool playOnAwake = true;     // plays `clip` when the object first becomes active
    MixerGroup* output = nullptr;  // null: straight to the listener, no group gain

    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1

    void play();   // (re)starts `clip` from its beginning
    void playOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);  // overlaps, ignores `loop`
    void stop();   // the clip and every one-shot
    // True while the clip or any one-shot of this source sounds.
    bool isPlaying() const { return playing_ || liveOneShots_ > 0 || !pendingOneShots_.empty(); }
    const AudioClip* playingClip() const { return playing_ ? playingClip_ : nullptr; }
    float time() const;  // seconds into the playing clip

    void onEnable() override;
    void onDisable() override;

    // Every live source, in creation order.
    static const std::vector<AudioSource*>& all();
    // The sources that have been asked to sound and may still be sounding, in creation order: what
    // AudioSystem looks at each frame. A scene holds hundreds of sources, a fight a handful of sounds.
    static const std::vector<AudioSource*>& sounding();
    uint64_t serialId() const { return id_; }

private:
    friend class AudioSystem;
    void markSounding();
    static std::vector<AudioSource*>& soundingList();  // sounding(), for AudioSystem to prune
    struct PendingOneShot {
        const AudioClip* clip;
        float volumeScale;
    };

    uint64_t id_;
    float volume_ = 1.0f;
    bool playing_ = false;
    const AudioClip* playingClip_ = nullptr;
    uint32_t playSerial_ = 0;    // bumped by play(): the mixer restarts its voice
    uint32_t stopSerial_ = 0;    // bumped by stop(): the mixer drops older one-shots
    uint32_t pushedSerial_ = 0;  // the play serial the mixer already has a voice for
    double position_ = 0;        // samples, as last read back from the mixer
    int liveOneShots_ = 0;
    bool listed_ = false;  // in sounding()
    std::vector<PendingOneShot> pendingOneShots_;
};

}  // namespace kv
