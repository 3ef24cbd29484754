/*
 * Picks the cache folder from the environment, treating an empty variable like an unset one, and
 * creates it on demand.
 */
#include "platform/services/AppInfo.hpp"

#include <cstdlib>
#include <system_error>

namespace kv {

std::filesystem::path cacheFolder() {
    std::filesystem::path dir;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        dir = std::filesystem::path(xdg) / "korvane";
    else if (const char* home = std::getenv("HOME"); home && *home)
        dir = std::filesystem::path(home) / ".cache" / "korvane";
    else
        dir = std::filesystem::temp_directory_path() / "korvane";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories returns false for a folder that already exists, so this check decides
    // instead.
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path();
}

}  // namespace kv
