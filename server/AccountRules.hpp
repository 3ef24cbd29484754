#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvane::server {

// Account names are drawn on every player's leaderboard and travel inside the ";" / "|" list, so
// the server takes only what the list and the screens can carry: 4 to 13 characters of valid
// UTF-8, without ";", "|" or control characters. (The game checks the length itself; this is the
// server's own guard against any other client.)
bool acceptableName(std::string_view name);
size_t utf8Length(std::string_view text);  // characters; npos-like SIZE_MAX when invalid

// Decimal text of a whole number in [0, max]: no sign, no spaces, no exponent.
std::optional<int64_t> parseCount(std::string_view text, int64_t max);

// The account secret the game makes when it creates an account: 16 to 128 URL-safe characters.
bool acceptableSecret(std::string_view secret);

}  // namespace korvane::server
