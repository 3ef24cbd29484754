#pragma once
#include <string>
#include <string_view>

namespace korvane::server {

// The server keeps only a digest of an account's secret. The secret is a long random token made by
// the game, not a word a person chose, so a plain SHA-256 is enough; a slow password hash would
// only cost every update its time.
std::string hashSecret(std::string_view secret);  // lower-case hex
bool sameDigest(std::string_view a, std::string_view b);  // in time independent of where they differ

}  // namespace korvane::server
