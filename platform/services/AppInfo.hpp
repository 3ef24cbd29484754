#pragma once
#include <filesystem>
#include <string>

namespace kv {

// The application's identifier, as a store knows it.
inline constexpr const char* kApplicationIdentifier = "org.korvane.runner";

// The application's temporary cache folder: $XDG_CACHE_HOME/korvane, else ~/.cache/korvane.
// Made when asked for; empty when no folder can be made.
std::filesystem::path cacheFolder();

}  // namespace kv
