#pragma once
#include <string>

namespace korvane::online {

// The secret the game makes for its account when it creates one: 32 random URL-safe characters,
// kept in the saved state and sent with insert and update. The server keeps only its digest.
// Returns the stored one, making and storing it first when there is none.
std::string accountSecretForNewAccount();
// The stored secret, or "" for an account made before secrets (it goes on without one).
std::string storedAccountSecret();

}  // namespace korvane::online
