/*
 * Turns the recipes into clips at construction and looks them up by name afterwards. Only the
 * clips are set up here, not their samples, so madeCount() can be lower than the number of clips.
 */
#include "platform/audio/ClipLibrary.hpp"

#include <algorithm>

namespace kv {

namespace {
std::vector<AudioClip> promise(std::span<const ClipRecipe> recipes) {
    std::vector<AudioClip> clips;
    clips.reserve(recipes.size());
    for (const ClipRecipe& r : recipes) clips.emplace_back(std::string(r.name), r.sampleCount, r.make);
    return clips;
}
}  // namespace

ClipLibrary::ClipLibrary(std::span<const ClipRecipe> recipes) : clips_(promise(recipes)) {}

const AudioClip* ClipLibrary::clip(std::string_view name) const {
    // If two recipes share a name, the earlier one is found.
    for (const auto& c : clips_)
        if (c.name() == name) return &c;
    return nullptr;
}

size_t ClipLibrary::madeCount() const {
    return size_t(std::count_if(clips_.begin(), clips_.end(), [](const AudioClip& c) { return c.made(); }));
}

}  // namespace kv
