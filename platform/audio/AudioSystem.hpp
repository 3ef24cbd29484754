#pragma once
#include <memory>
#include <mutex>

#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/SoftwareMixer.hpp"
#include "platform/core/System.hpp"

namespace kv {

class AudioSource;
class SdlAudioDevice;

// Plays every AudioSource. At the start of a frame it reads back which voices ended (and, without
// a device, moves them on by the frame's real time x pitch); at the end of a frame it hands the
// sources' state to the mixer. The device's thread and the game thread meet only in a short lock.
class AudioSystem : public System {
public:
    static constexpr int sampleRate = 44100;

    // headless or mute: no device is opened and playback is only timed. A device that cannot be
    // opened falls back to the same, with one log line.
    static std::unique_ptr<AudioSystem> create(bool headless, bool mute);
    AudioSystem();  // headless
    ~AudioSystem() override;

    AudioMixer& mixer() { return mixer_; }
    bool hasDevice() const { return device_ != nullptr; }
    bool muted() const { return muted_; }
    size_t voiceCount() const;

    void beginFrame() override;
    void endFrame() override;

    // The device's routine: mixes the sounding voices into `frames` interleaved stereo frames.
    // Public so tests and tools can render without a device.
    void mix(float* stereo, int frames);

private:
    void readBack(double advanceFrames);
    void handOver();

    AudioMixer mixer_;
    mutable std::mutex mutex_;
    SoftwareMixer voices_;
    bool muted_ = false;
    std::unique_ptr<SdlAudioDevice> device_;  // last: closed before the voices it reads go away
};

}  // namespace kv
