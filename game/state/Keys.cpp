/*
 * Reads and writes the saved state through typed keys, each carrying its stored name and the value
 * to use when absent. Game code calls get, set and increment with a key constant, or with a key
 * picked by number from a family. Text input takes another path: setFromText looks the name up in
 * a registry built once from the header's key lists, parses the value by the registered type, and
 * only then writes.
 */
#include "game/state/Keys.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/core/NumberText.hpp"
#include "platform/core/Quote.hpp"

namespace korvane {
namespace keys {
namespace {

// Names built from a number outside a family live here for the rest of the run, so the key can
// keep a view of its name like every other key.
std::string_view interned(std::string name) {
    // An unordered_set never moves its elements when it grows, so the views handed out stay valid
    // as long as nothing is erased. A name asked for twice returns the same stored string.
    static std::unordered_set<std::string> names;
    return *names.insert(std::move(name)).first;
}

// The index is n - first. For stickers, first is 9 and N is 9: 12 gives family[3],
// UnlockedSticker12, while 18 fails the test 18 < 18 and gets a key built as "UnlockedSticker18".
template <size_t N>
IntKey member(const IntKey (&family)[N], int first, int n, std::string_view prefix, std::string_view suffix) {
    if (n >= first && n < first + int(N)) return family[n - first];
    return {interned(fmt::format("{}{}{}", prefix, n, suffix))};
}

}  // namespace

IntKey RobotLevel(int robotNumber) {
    static constexpr IntKey family[] = {Robot1Level, Robot2Level, Robot3Level};
    return member(family, 1, robotNumber, "Robot", "Level");
}

IntKey UnlockedSticker(int n) {
    static constexpr IntKey family[] = {UnlockedSticker9,  UnlockedSticker10, UnlockedSticker11,
                                        UnlockedSticker12, UnlockedSticker13, UnlockedSticker14,
                                        UnlockedSticker15, UnlockedSticker16, UnlockedSticker17};
    return member(family, 9, n, "UnlockedSticker", "");
}

IntKey ShowNotifSmallEnemy(int n) {
    static constexpr IntKey family[] = {SHOW_NOTIF_SMALL_ENEMY_1, SHOW_NOTIF_SMALL_ENEMY_2, SHOW_NOTIF_SMALL_ENEMY_3,
                                        SHOW_NOTIF_SMALL_ENEMY_4, SHOW_NOTIF_SMALL_ENEMY_5, SHOW_NOTIF_SMALL_ENEMY_6};
    return member(family, 1, n, "SHOW_NOTIF_SMALL_ENEMY_", "");
}

IntKey ShowNotifEnemyRobo(int n) {
    static constexpr IntKey family[] = {SHOW_NOTIF_ENEMY_ROBO_1, SHOW_NOTIF_ENEMY_ROBO_2, SHOW_NOTIF_ENEMY_ROBO_3};
    return member(family, 1, n, "SHOW_NOTIF_ENEMY_ROBO_", "");
}

}  // namespace keys

namespace {
// Asked for at each access and not cached, so a change of the current store takes effect at once.
kv::PrefsStore& store() { return kv::PrefsStore::current(); }
}  // namespace

int get(IntKey key) { return store().getInt(key.name, key.absent); }
float get(FloatKey key) { return store().getFloat(key.name, key.absent); }
std::string get(StringKey key) { return store().getString(key.name, key.absent); }
void set(IntKey key, int value) { store().setInt(key.name, value); }
void set(FloatKey key, float value) { store().setFloat(key.name, value); }
void set(StringKey key, std::string_view value) { store().setString(key.name, value); }
bool has(IntKey key) { return store().hasKey(key.name); }

int runRobotLevel(int robotNumber) {
    const IntKey key = keys::RobotLevel(robotNumber);
    // has() tells a missing key from a stored 0: robot 1 without a key gives 1, but with a stored
    // 0 gives 0. Robots 2 and 3 without a key give 0.
    return robotNumber == 1 && !has(key) ? 1 : get(key);
}
bool has(FloatKey key) { return store().hasKey(key.name); }
bool has(StringKey key) { return store().hasKey(key.name); }
void remove(IntKey key) { store().deleteKey(key.name); }
void remove(FloatKey key) { store().deleteKey(key.name); }
void remove(StringKey key) { store().deleteKey(key.name); }

// An absent key reads as 0, so the first call stores 1. At the largest int countUp returns n
// unchanged and nothing is written.
void increment(IntKey key) {
    const int n = get(key);
    if (countUp(n) != n) set(key, countUp(n));
}

// A key added to one of the header's lists shows up here with no further edit. findKey keeps
// pointers to the elements, so the vector must not change once built.
const std::vector<KeyInfo>& allKeys() {
    static const std::vector<KeyInfo> all = [] {
        std::vector<KeyInfo> v;
#define KORVANE_LIST_INT(k) v.push_back({keys::k.name, kv::PrefType::Int, keys::k.absent});
#define KORVANE_LIST_FLOAT(k) v.push_back({keys::k.name, kv::PrefType::Float, keys::k.absent});
// A string_view does not turn into a std::string by itself, hence the explicit copy.
#define KORVANE_LIST_STRING(k) v.push_back({keys::k.name, kv::PrefType::String, std::string(keys::k.absent)});
        KORVANE_INT_KEYS(KORVANE_LIST_INT)
        KORVANE_FLOAT_KEYS(KORVANE_LIST_FLOAT)
        KORVANE_STRING_KEYS(KORVANE_LIST_STRING)
#undef KORVANE_LIST_INT
#undef KORVANE_LIST_FLOAT
#undef KORVANE_LIST_STRING
        return v;
    }();
    return all;
}

const KeyInfo* findKey(std::string_view name) {
    // The map's names are views of string literals, which live as long as the program. Numbers
    // outside a family are not in it, so "Robot7Level" gives nullptr.
    static const std::unordered_map<std::string_view, const KeyInfo*> byName = [] {
        std::unordered_map<std::string_view, const KeyInfo*> m;
        for (const KeyInfo& k : allKeys()) m.emplace(k.name, &k);
        return m;
    }();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

namespace {

// The whole text must be the number: "12abc" or " 12" is a typo, not 12.
template <class T>
bool parseWhole(std::string_view text, T& out) {
    // std::from_chars takes no leading plus, so one is removed first. "+5" then reads as 5, while
    // "+" alone and "+-5" are refused.
    bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return false;
    if constexpr (std::is_same_v<T, float>) {
        return kv::parseFloat(text, out);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // from_chars stops at the first character it can't use and still reports success, so the
        // end must be compared too. A number too large for the type fails through ec.
        return ec == std::errc() && end == text.data() + text.size();
    }
}

}  // namespace

bool setFromText(std::string_view name, std::string_view value, std::string& error) {
    const KeyInfo* info = findKey(name);
    if (!info) {
        error = "unknown key " + kv::quoteForMessage(name);
        return false;
    }
    switch (info->type) {
        case kv::PrefType::Int: {
            int v = 0;
            if (!parseWhole(value, v)) {
                error = fmt::format("key {} takes a whole number from {} to {}, not {}", name, INT_MIN, INT_MAX,
                                    kv::quoteForMessage(value));
                return false;
            }
            store().setInt(info->name, v);
            return true;
        }
        case kv::PrefType::Float: {
            float v = 0;
            // An infinity or NaN is refused even if the parser accepts its spelling.
            if (!parseWhole(value, v) || !std::isfinite(v)) {
                error = fmt::format("key {} takes a finite number, not {}", name, kv::quoteForMessage(value));
                return false;
            }
            store().setFloat(info->name, v);
            return true;
        }
        case kv::PrefType::String: store().setString(info->name, value); return true;
    }
    return false;
}

}  // namespace korvane
