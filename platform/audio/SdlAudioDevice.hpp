#pragma once
#include <functional>
#include <memory>
#include <string>

namespace kv {

// The sound card through SDL2: float32 stereo at 44100 Hz. The render function runs on SDL's
// audio thread and must fill the whole buffer.
class SdlAudioDevice {
public:
    using Render = std::function<void(float* stereo, int frames)>;

    // Null, with the reason in `error`, when there is no usable device.
    static std::unique_ptr<SdlAudioDevice> open(Render render, std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const std::string& driverName() const { return driver_; }

private:
    explicit SdlAudioDevice(Render render) : render_(std::move(render)) {}
    static void callback(void* self, unsigned char* stream, int bytes);

    Render render_;
    unsigned int device_ = 0;
    std::string driver_;
};

}  // namespace kv
