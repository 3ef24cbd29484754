#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace kv {

// A sound by name and how to make it. The game brings its own recipes; the engine only keeps
// the clips they make.
struct ClipRecipe {
    std::string_view name;
    AudioClip (*make)();
};

// Clips made from recipes, by name. Clips never move once made, so sources and the audio thread
// can hold plain pointers to them for as long as the library lives.
class ClipLibrary {
public:
    explicit ClipLibrary(std::span<const ClipRecipe> recipes);
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    const AudioClip* clip(std::string_view name) const;  // null for an unknown name
    const std::vector<AudioClip>& clips() const { return clips_; }

private:
    const std::vector<AudioClip> clips_;
};

}  // namespace kv
