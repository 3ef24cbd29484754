#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace kv {

// Every synthesised clip, by name. Built once; clips never move, so sources and the audio thread
// can hold plain pointers to them for the whole run.
class ClipLibrary {
public:
    ClipLibrary();
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    // Built on first use and kept until the program ends (after every engine and device).
    static const ClipLibrary& shared();

    const AudioClip* clip(std::string_view name) const;  // null for an unknown name
    const std::vector<AudioClip>& clips() const { return clips_; }

private:
    const std::vector<AudioClip> clips_;
};

}  // namespace kv
