/*
 * Makes the account's secret from the system's random bytes and keeps it in the saved state, so
 * that later calls return the same one.
 */
#include "game/online/AccountSecret.hpp"

#include <sys/random.h>

#include <random>

#include "game/state/Keys.hpp"

namespace korvane::online {

namespace {
std::string makeSecret() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned char bytes[32];
    size_t got = 0;
    // getrandom may return fewer bytes than asked for, so the loop continues after those it
    // already has.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) break;
        got += size_t(n);
    }
    // getrandom cannot fail on a running Linux; should it, the secret still comes from the OS.
    if (got < sizeof bytes) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    std::string s;
    // The alphabet has 64 characters and 256 is a multiple of 64, so each is equally likely.
    for (unsigned char b : bytes) s.push_back(kAlphabet[b & 63]);
    return s;
}
}  // namespace

std::string storedAccountSecret() { return get(keys::ACCOUNT_SECRET); }

std::string accountSecretForNewAccount() {
    std::string s = storedAccountSecret();
    if (s.empty()) {
        s = makeSecret();
        set(keys::ACCOUNT_SECRET, s);
    }
    return s;
}

}  // namespace korvane::online
