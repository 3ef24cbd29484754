#include "platform/audio/ClipLibrary.hpp"

#include "platform/audio/Synth.hpp"

namespace kv {

ClipLibrary::ClipLibrary() : clips_(Synth::all()) {}

const ClipLibrary& ClipLibrary::shared() {
    static const ClipLibrary library;
    return library;
}

const AudioClip* ClipLibrary::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name() == name) return &c;
    return nullptr;
}

}  // namespace kv
