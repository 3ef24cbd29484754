#include "platform/audio/SdlAudioDevice.hpp"

#include <SDL.h>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.hpp"

namespace kv {

namespace {
// The sound libraries below SDL write their own lines to stderr while they look for a card (nine
// of them on a machine without one); SDL's error says the same in one, and the game logs that.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__)
        saved_ = dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(Render render, std::string& error) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice(std::move(render)));
    SDL_AudioSpec want{};
    want.freq = AudioClip::sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // ~12 ms: a jump should be heard on the frame it is pressed
    want.callback = &SdlAudioDevice::callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants, so the mixer has one format.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (const char* name = SDL_GetCurrentAudioDriver()) d->driver_ = name;
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback, so the mixer can go after this
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    d->render_(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace kv
