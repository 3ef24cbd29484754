#include "platform/audio/ClipLibrary.hpp"

namespace kv {

namespace {
std::vector<AudioClip> make(std::span<const ClipRecipe> recipes) {
    std::vector<AudioClip> clips;
    clips.reserve(recipes.size());
    for (const ClipRecipe& r : recipes) clips.push_back(r.make());
    return clips;
}
}  // namespace

ClipLibrary::ClipLibrary(std::span<const ClipRecipe> recipes) : clips_(make(recipes)) {}

const AudioClip* ClipLibrary::clip(std::string_view name) const {
    for (const auto& c : clips_)
        if (c.name() == name) return &c;
    return nullptr;
}

}  // namespace kv
