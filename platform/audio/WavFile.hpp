#pragma once
#include <optional>
#include <string>

#include "platform/audio/AudioClip.hpp"

namespace kv {

// 16-bit mono PCM WAV files, so a person can listen to a clip (tools only; the game never reads
// or writes sound files).
class WavFile {
public:
    static bool write(const AudioClip& clip, const std::string& path);
    // Reads what write() writes: mono 16-bit PCM at 44100 Hz; anything else gives nothing.
    static std::optional<AudioClip> read(const std::string& path);
};

}  // namespace kv
