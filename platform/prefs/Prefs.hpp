/*
 * Forwards static calls to whichever store is current at that moment, so nothing is cached here;
 * with none set, a fallback store keeps values in memory only.
 */
#pragma once
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.hpp"

namespace kv {

// The store as the game sees it: reachable from any behaviour without wiring, always the store
// that is current (PrefsStore::current()).
struct Prefs {
    // No conversion between types: after setFloat("x", 1), getInt("x", 5) returns 5.
    static int getInt(std::string_view key, int absent = 0) { return PrefsStore::current().getInt(key, absent); }
    static float getFloat(std::string_view key, float absent = 0.f) {
        return PrefsStore::current().getFloat(key, absent);
    }
    static std::string getString(std::string_view key, std::string_view absent = {}) {
        return PrefsStore::current().getString(key, absent);
    }
    // Replaces a value of another type under the same key; setting an equal value of the same type
    // writes nothing.
    static void setInt(std::string_view key, int value) { PrefsStore::current().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { PrefsStore::current().setFloat(key, value); }
    static void setString(std::string_view key, std::string_view value) {
        PrefsStore::current().setString(key, value);
    }
    static bool hasKey(std::string_view key) { return PrefsStore::current().hasKey(key); }
    static void deleteKey(std::string_view key) { PrefsStore::current().deleteKey(key); }
    static void deleteAll() { PrefsStore::current().deleteAll(); }
    // Tries pending changes at once, without waiting for the retry interval; does nothing when no
    // file is open.
    static void flush() { PrefsStore::current().flush(); }
};

}  // namespace kv
