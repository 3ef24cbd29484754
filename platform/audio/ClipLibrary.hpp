#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace kv {

// A sound by name, its length and how to make it. The game brings its own recipes; the engine
// only keeps the clips they make. The length is stated so that a clip can be timed before (or
// without ever) making its samples; a test holds each recipe to it.
struct ClipRecipe {
    std::string_view name;
    size_t sampleCount;
    AudioClip::Recipe make;
};

// Clips promised by recipes, by name; each is made when a device first plays it. Clips never move,
// so sources and the audio thread can hold plain pointers to them for as long as the library lives.
class ClipLibrary {
public:
    explicit ClipLibrary(std::span<const ClipRecipe> recipes);
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;

    const AudioClip* clip(std::string_view name) const;  // null for an unknown name
    const std::vector<AudioClip>& clips() const { return clips_; }
    size_t madeCount() const;

private:
    const std::vector<AudioClip> clips_;
};

}  // namespace kv
