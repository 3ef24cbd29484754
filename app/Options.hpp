#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/SpawnScript.hpp"

namespace korvane {

// Frame numbers and counts on the command line stop here: over four months of play at 60 frames a
// second, and far enough from the limits of a long that arithmetic on them cannot overflow.
constexpr long kMaxFrames = 1'000'000'000;

// A scripted input: pressed on one frame, or held over a range of frames (inclusive).
struct ScriptedAction {
    std::string action;
    long from = 0, to = 0;
    // A drag: pointer down on the named control at `from`, moved on the next frame, up after it.
    // A slider is moved to `value`; anything else is dragged `value` pixels to the right.
    bool drag = false;
    float value = 0;
};

// The local clock moved by `seconds` from `frame` on (--clock-shift).
struct ClockShift {
    long long seconds = 0;
    long frame = 1;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene;               // empty: the first scene that exists
    std::optional<long> frames;      // headless default: run until the game quits or a run ends
    float dt = 1.0f / 60.0f;
    std::optional<unsigned long long> seed;
    std::string dataDir;             // empty: $XDG_DATA_HOME/korvane
    std::vector<std::pair<std::string, std::string>> sets;
    std::vector<ScriptedAction> presses;  // --press, --hold and --drag, in the order given
    std::vector<SpawnAt> spawns;     // things placed into the run on given frames
    std::vector<ClockShift> clockShifts;
    bool dump = false;
    bool progress = false;           // print a line of progress now and then
    bool fullscreen = false;
    int width = 1280, height = 720;
    bool mute = false;
    std::string screenshot;          // PNG of the last frame, written before exiting
    bool portrait = false;           // --icon: that last frame shows the roster's robot alone
    bool developerKeys = false;      // the roster's H key re-locks Vaze Dudi
    std::optional<unsigned long long> monkey;  // seed of the soak's random presses
    bool autoplay = false;           // a pilot plays with the player's inputs (demos, benchmarks)
    bool fixedDt = false;            // --dt given: every frame advances by exactly dt
    std::string server;              // the leaderboard server's base address; empty: the local one
    std::string signInEmail;         // the sign-in stand-in's account; empty: no account
    bool uncapped = false;           // no frame limiter and no vsync (benchmarks)
};

// Parses the command line. On a bad option or value, returns nothing and fills `error` with one
// line naming what was wrong.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string helpText();
bool parseClockShift(std::string_view text, ClockShift& out, std::string& error);

}  // namespace korvane
