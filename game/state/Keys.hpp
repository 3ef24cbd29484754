#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.hpp"

namespace korvane {

// A key of the saved state with its type. The game names keys only through the constants below,
// so a misspelt key is a compile error instead of a value that silently reads as absent.
struct IntKey {
    std::string_view name;
    int absent = 0;
};
struct FloatKey {
    std::string_view name;
    float absent = 0.f;
};
struct StringKey {
    std::string_view name;
    std::string_view absent = {};
};

// Every key, once. The identifier is the stored name, spelling and all ("APP_UPDDATE"): stored
// files depend on these names, so they are never tidied up. Every key reads as 0 / 0.0 / "" when
// absent.
#define KORVANE_INT_KEYS(X)                                                                               \
    /* the run and the level ladder */                                                                    \
    X(COINS) X(BEST_DISTANCE) X(LAST_LEVEL) X(CURRENT_LEVEL) X(FIRST_LEVEL) X(SetRestartAds) X(TRY)      \
    X(Collect) X(GameCounter)                                                                             \
    /* tutorial */                                                                                        \
    X(PlayTutorial)                                                                                       \
    /* characters */                                                                                      \
    X(CHOOSED_CHARACTER) X(RHINOFR_STATS) X(RHINOGLOOM_STATS) X(Robot1Level) X(Robot2Level) X(Robot3Level) \
    /* boosts and ultimate charges */                                                                     \
    X(Boost) X(Wing) X(Thunder) X(Rain) X(Moon)                                                           \
    /* reward chests and stickers */                                                                      \
    X(COUNT_REWARD_CHEST) X(COUNT_REWARD_ADS) X(Crown) X(UnlockedSticker9) X(UnlockedSticker10)           \
    X(UnlockedSticker11) X(UnlockedSticker12) X(UnlockedSticker13) X(UnlockedSticker14)                   \
    X(UnlockedSticker15) X(UnlockedSticker16) X(UnlockedSticker17) X(CurrentStickerID)                    \
    /* settings */                                                                                        \
    X(Graphic) X(RateUs) X(REDUCED_FLASHING)                                                              \
    /* enemy introductions: shown while the value is at most 1 */                                         \
    X(SHOW_NOTIF_SMALL_ENEMY_1) X(SHOW_NOTIF_SMALL_ENEMY_2) X(SHOW_NOTIF_SMALL_ENEMY_3)                   \
    X(SHOW_NOTIF_SMALL_ENEMY_4) X(SHOW_NOTIF_SMALL_ENEMY_5) X(SHOW_NOTIF_SMALL_ENEMY_6)                   \
    X(SHOW_NOTIF_ENEMY_2) X(SHOW_NOTIF_ENEMY_3) X(SHOW_NOTIF_ENEMY_ROBO_1) X(SHOW_NOTIF_ENEMY_ROBO_2)     \
    X(SHOW_NOTIF_ENEMY_ROBO_3)                                                                            \
    /* account and usage counters */                                                                      \
    X(USER_LOGIN) X(APP_UPDDATE) X(COUNT_PLAY_BUTTON) X(COUNT_RESTART_BUTTON) X(COUNT_CHEST_BUTTON)       \
    X(COUNT_ADS_CHEST_BUTTON) X(COUNT_RANK_BUTTON) X(COUNT_COMEBACK_BUTTON) X(COUNT_COMEBACK_ADS_BUTTON)  \
    X(COUNT_STAY_HOMEPAGE) X(COUNT_FINISHED)

#define KORVANE_FLOAT_KEYS(X) X(volumeMain) X(volumeEffect)

#define KORVANE_STRING_KEYS(X) X(COME_BACK) X(TimeRun) X(TimeRunAds) X(PlayerName) X(USERNAME) X(EMAIL) \
    /* the account's own secret, sent with insert and update; never shown */ X(ACCOUNT_SECRET) \
    /* where the leaderboard server is, when the command line does not say */ X(SERVER_DOMAIN) X(SERVER_PROBE)

namespace keys {
#define KORVANE_DECLARE_INT(k) inline constexpr IntKey k{#k};
#define KORVANE_DECLARE_FLOAT(k) inline constexpr FloatKey k{#k};
#define KORVANE_DECLARE_STRING(k) inline constexpr StringKey k{#k};
KORVANE_INT_KEYS(KORVANE_DECLARE_INT)
KORVANE_FLOAT_KEYS(KORVANE_DECLARE_FLOAT)
KORVANE_STRING_KEYS(KORVANE_DECLARE_STRING)
#undef KORVANE_DECLARE_INT
#undef KORVANE_DECLARE_FLOAT
#undef KORVANE_DECLARE_STRING

// Families whose member is chosen at run time. A number outside the family still gives the key
// that name would have ("Robot7Level"), which is absent and reads as 0 as it always did.
IntKey RobotLevel(int robotNumber);      // "Robot" + 1..3 + "Level": character index + 1
IntKey UnlockedSticker(int n);           // "UnlockedSticker" + 9..17: sticker index + 9
IntKey ShowNotifSmallEnemy(int n);       // "SHOW_NOTIF_SMALL_ENEMY_" + 1..6: ground robot kind + 1
IntKey ShowNotifEnemyRobo(int n);        // "SHOW_NOTIF_ENEMY_ROBO_" + 1..3: giant kind + 1
}  // namespace keys

// Typed access to the current store.
int get(IntKey key);
float get(FloatKey key);
std::string get(StringKey key);
void set(IntKey key, int value);
void set(IntKey key, float value) = delete;  // a float into an int key would be silently cut
void set(IntKey key, double value) = delete;
void set(FloatKey key, float value);
void set(StringKey key, std::string_view value);
bool has(IntKey key);
bool has(FloatKey key);
bool has(StringKey key);
void remove(IntKey key);
void remove(FloatKey key);
void remove(StringKey key);
// The upgrade level a run gives character `robotNumber` (index + 1). The first robot is everyone's
// from the start, but its key is written by the roster: a run started before the roster ever
// opened reads it as 1, and leaves the store as it found it.
int runRobotLevel(int robotNumber);
// Counters: read n, write n + 1; a counter stops at the largest value instead of wrapping.
void increment(IntKey key);
constexpr int countUp(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

struct KeyInfo {
    std::string_view name;
    kv::PrefType type;
    kv::PrefValue absent;
};

// Every concrete key, families spelt out, in declaration order.
const std::vector<KeyInfo>& allKeys();
const KeyInfo* findKey(std::string_view name);

// Writes a key named on the command line, typed by the registry. False, with a message naming
// the key (and the value), for an unknown key or a value that is not entirely a number of the
// key's type; strings take any text.
bool setFromText(std::string_view name, std::string_view value, std::string& error);

}  // namespace korvane
