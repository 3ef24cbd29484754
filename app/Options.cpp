/*
 * Turns the command line into an Options value and supplies the help text that describes it. The
 * arguments are walked once from left to right; an option with a value takes the next argument,
 * checks it and stores it, while scripted inputs, spawns and clock shifts go to parsers that fill
 * the error themselves. The first bad option or value ends the parse with no result and a message
 * in the error. Defaults that depend on other options are filled in only after the last argument.
 * The help text is written by hand apart from the spawn list, so a new option has to be added in
 * both places.
 */
#include "app/Options.hpp"

#include "app/InputScript.hpp"

#include <charconv>
#include <cstring>
#include <type_traits>

#include "game/online/ServerProtocol.hpp"
#include "platform/core/NumberText.hpp"
#include "platform/core/Quote.hpp"

namespace korvane {

namespace {
// Succeeds only when the whole text is one number. "12x" stops at the x and is refused, as are a
// leading space, a plus sign and a value too large for the type when the type is an integer. After
// a refusal the output may already hold the leading digits, so callers parse into a local and
// store it only on success.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    // The choice is made at compile time, so the branch not taken is never compiled for that type.
    if constexpr (std::is_same_v<T, float>) {
        return kv::parseFloat(text, out);
    } else {
        const char* b = text.data();
        const char* e = b + text.size();
        auto [p, ec] = std::from_chars(b, e, out);
        return ec == std::errc() && p == e && !text.empty();
    }
}
}  // namespace

namespace {
// The things --spawn knows, wrapped under the option's description.
std::string spawnHelp() {
    // Splits the list at each ", " and refills it into lines of at most 98 characters, keeping the
    // comma with the item before it. For "a, b" the first pass takes "a," and moves start to 3;
    // the second finds no separator, takes "b" and sets start to the list's size, which ends the
    // loop.
    std::string out = "  --spawn WHAT@FRAME     place one thing on that frame where the game would place it;\n";
    std::string line = "                         WHAT is one of";
    const std::string list = spawnableList();
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(", ", start);
        const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start) +
                                 (end == std::string::npos ? "" : ",");
        // The 1 is the space put before each item. A line of 90 characters takes an item of 7 (98
        // in all) but sends one of 8 to the next line.
        if (line.size() + 1 + item.size() > 98) {
            out += line + "\n";
            // One space shorter than the indent of the first line, because every item brings its
            // own leading space; the columns then line up.
            line = "                        ";
        }
        line += " " + item;
        start = end == std::string::npos ? list.size() : end + 2;
    }
    return out + line + "\n";
}
}  // namespace

std::string helpText() {
    // The raw literals are printed exactly as they stand, line breaks and indents included. The
    // spawn help is joined in between them and ends with its own line break, so the literal after
    // it can start directly with the next option.
    return R"(Usage: korvane [options]

Runs the game in a window. With --headless it runs without a window, sound or input devices,
for tests, replays and benchmarks.

Options:
  --help                 show this text and exit
  --headless             run without a window
  --windowed             play in a window (the default)
  --fullscreen           play fullscreen
  --size WxH             window size (default 1280x720)
  --mute                 no sound
  --screenshot FILE      write the last frame as a PNG file before exiting (window only)
  --icon FILE            write a PNG of the shown robot alone on the plain sky, framed to fill
                         the window (square with --size, e.g. 512x512); it starts at GameMenu
                         and stops after 30 frames unless told otherwise (window only)
  --scene NAME           scene to start in: StartUp, GameMenu, GamePlay, EndGame or Tutorial
                         (default: GamePlay, a run; ./play starts a player at StartUp)
  --frames N             number of frames to run (headless default: 3600; window: until closed)
  --dt S                 seconds per frame, fixed (default: 1/60 headless, the real frame time
                         in a window)
  --seed N               seed of the random generator, for replays (default: from the clock)
  --server URL           base address of the leaderboard server for this run, for every online
                         component (http or https, host, port, folder); without it the game
                         uses the saved one (--set SERVER_DOMAIN=URL saves it, SERVER_PROBE the
                         probe's own address), and with neither it plays offline. ./play starts
                         a local server on a free port and passes its address here
  --sign-in-email ADDR   the desktop's stand-in for the phone's game-services sign-in signs in
                         with this e-mail address (default: no account, so the sign-in fails)
  --data-dir DIR         folder of the saved state (default: $XDG_DATA_HOME/korvane,
                         or ~/.local/share/korvane)
  --set KEY=VALUE        write a saved key before the first scene loads, typed by the key
                         (repeatable; an unknown key or a value of the wrong type is an error)
  --press ACTION@FRAME   press an action on one frame (frames count from 1 across scene reloads)
  --hold ACTION@FROM-TO  hold an action from one frame to another, both included
                         ACTION is "jump" (the on-screen jump control), "fire" (Space, held),
                         "ultimate" (Q), "boost" or "wings" (their buttons), "joystick:X,Y"
                         (a finger on the aim stick, X and Y from -1 to 1, held like a key),
                         "loseFocus" (the window goes to the background), a key name (W,
                         Space, H, Escape, ...) or the operation of a shown button
                         (closeNotifDesc, ComeBack, RestartLevel, pauseGame, SelectButton, ...);
                         an operation that takes an argument is written OPERATION:ARGUMENT
                         (selectCharacter:1, UpgradeCharacter:2, OpenFiveLevel:0);
                         an action no shown button offers is reported on stderr and ignored;
                         frames and frame counts go up to 1000000000
  --drag NAME=VALUE@FRAME  drag the named control as a pointer would, from FRAME over two
                         frames: a slider to VALUE, anything else (ModelStage, the roster's
                         turning robot) VALUE pixels to the right (negative: to the left)
  --dev-keys             development keys: H on the roster locks Vaze Dudi again
  --clock-shift SECONDS@FRAME  move the local clock that the reward chests read by SECONDS
                         (negative: back) from FRAME on; shifts add up
)" + spawnHelp() + R"(  --autoplay             a pilot plays through the player's inputs: plans its jumps and flaps
                         over gaps, crates, traps, swords, giants and clouds, fires and aims at
                         enemies, calls the thunder on a crowd, takes items, presses OK on
                         introductions and announcements, buys a comeback when the Battery
                         pays for it or restarts from the checkpoint, continues at the end of
                         the track, and from the menu presses PLAY (skipping the tutorial);
                         headless, the game stops once it reaches the end scene
  --monkey SEED          soak: random presses of the shown buttons and the run's controls, and
                         drags of the shown sliders and the roster's turning robot, on top of
                         everything else, seeded; a run that stands still for 30 s of game
                         time with no panel waiting stops with exit status 3
  --dump                 print one JSON object with the final state when the run stops
  --progress             print a progress line once a second of real time: level with a bar
                         for how far into it, distance, Battery, kills and deaths
  --uncapped             draw as fast as the machine can: no 60 Hz limiter, no vsync (for
                         measuring; the run then plays faster than designed)

Exit status: 0 on success, 2 for a bad option, key, scene or value, 1 when the window cannot
open or the screenshot cannot be written, 3 when a --monkey run got stuck.
)";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Moves the caller's index on to the value, so the loop does not read it again as an option.
    // The next argument is taken whatever it looks like, which is what lets a value begin with a
    // minus sign, as in --clock-shift -60@5. Returns null, with the error filled, when the command
    // line ends first.
    auto need = [&](int& i, const char* opt) -> const char* {
        if (i + 1 >= argc) {
            error = std::string("option ") + opt + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    // Starts at 1 because argument 0 is the program's name. For an option with a single value the
    // last one given wins; the repeatable ones add to their lists.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still fails the whole
            // parse.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dump") {
            o.dump = true;
        } else if (a == "--progress") {
            o.progress = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--uncapped") {
            o.uncapped = true;
        } else if (a == "--screenshot") {
            const char* v = need(i, "--screenshot");
            if (!v) return std::nullopt;
            o.screenshot = v;
            // Shares the file name with --icon, so the flag is cleared here: whichever of the two
            // comes last decides both the file and the kind of picture.
            o.portrait = false;
        } else if (a == "--icon") {
            const char* v = need(i, "--icon");
            if (!v) return std::nullopt;
            o.screenshot = v;
            o.portrait = true;
        } else if (a == "--size") {
            const char* v = need(i, "--size");
            if (!v) return std::nullopt;
            const std::string text = v;
            // Splits at the first x. In "800x600x2" the second half is "600x2", which is not a
            // whole number, so the size is refused. The range is tested only once both halves have
            // parsed.
            const auto x = text.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h) ||
                w < 320 || h < 240 || w > 16384 || h > 16384) {
                error = "--size needs WIDTHxHEIGHT from 320x240 to 16384x16384, not " + kv::quoteForMessage(text);
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--scene") {
            const char* v = need(i, "--scene");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--frames") {
            const char* v = need(i, "--frames");
            long n = 0;
            if (!v) return std::nullopt;
            // Both ends are allowed: 0 frames is a valid request and stays distinct from no
            // --frames at all, since the option is stored as an optional.
            if (!parseNumber(v, n) || n < 0 || n > kMaxFrames) {
                error = "--frames needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not " +
                        kv::quoteForMessage(v);
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--dt") {
            const char* v = need(i, "--dt");
            float s = 0;
            if (!v) return std::nullopt;
            // Written as !(s > 0) so that a value that is not a number, for which every comparison
            // is false, would be refused along with zero and negatives. Exactly 1 is accepted.
            if (!parseNumber(std::string(v), s) || !(s > 0) || s > 1) {
                error = "--dt needs seconds per frame between 0 and 1, not " + kv::quoteForMessage(v);
                return std::nullopt;
            }
            o.dt = s;
            // The step has a default of its own, so this flag is what tells a step that was asked
            // for from the default one.
            o.fixedDt = true;
        } else if (a == "--seed") {
            const char* v = need(i, "--seed");
            unsigned long long n = 0;
            if (!v) return std::nullopt;
            // The type is unsigned and its parser takes no minus sign, so "-1" is refused and does
            // not wrap round to a huge seed. Seed 0 is valid and differs from no seed.
            if (!parseNumber(std::string(v), n)) {
                error = "--seed needs a whole number, not " + kv::quoteForMessage(v);
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--monkey") {
            const char* v = need(i, "--monkey");
            unsigned long long n = 0;
            if (!v) return std::nullopt;
            if (!parseNumber(std::string(v), n)) {
                error = "--monkey needs a whole number, not " + kv::quoteForMessage(v);
                return std::nullopt;
            }
            o.monkey = n;
        } else if (a == "--sign-in-email") {
            const char* v = need(i, "--sign-in-email");
            if (!v) return std::nullopt;
            o.signInEmail = v;
        } else if (a == "--server") {
            const char* v = need(i, "--server");
            if (!v) return std::nullopt;
            std::string why;
            const auto url = online::serverAddress(v, why);
            if (!url) {
                // In a URL the part before an '@' can hold a user name and password, so the
                // message then says "that" in place of quoting the address.
                const bool secretInside = std::strchr(v, '@') != nullptr;  // not repeated on the screen
                error = "--server needs the address of a server, and " + (secretInside ? std::string("that") : kv::quoteForMessage(v)) +
                        " is not one: " + why;
                return std::nullopt;
            }
            o.server = *url;
        } else if (a == "--data-dir") {
            const char* v = need(i, "--data-dir");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--set") {
            const char* v = need(i, "--set");
            if (!v) return std::nullopt;
            const char* eq = std::strchr(v, '=');
            // Splits at the first equals sign: the value may be empty or contain further ones, but
            // the key may not be empty. "A=b=c" gives key "A" and value "b=c". The pairs keep
            // their order; whether a key exists is not checked here.
            if (!eq || eq == v) {
                error = "--set needs KEY=VALUE, not " + kv::quoteForMessage(v);
                return std::nullopt;
            }
            o.sets.emplace_back(std::string(v, eq), std::string(eq + 1));
        } else if (a == "--drag") {
            const char* v = need(i, "--drag");
            if (!v) return std::nullopt;
            ScriptedAction act;
            if (!InputScript::parseDrag(v, act, error)) return std::nullopt;
            // Drags go into the same list as presses and holds, which keeps all scripted input in
            // the order given.
            o.presses.push_back(act);
        } else if (a == "--clock-shift") {
            const char* v = need(i, "--clock-shift");
            if (!v) return std::nullopt;
            ClockShift shift;
            if (!parseClockShift(v, shift, error)) return std::nullopt;
            o.clockShifts.push_back(shift);
        } else if (a == "--dev-keys") {
            o.developerKeys = true;
        } else if (a == "--press" || a == "--hold") {
            // The two options share this branch. The name as typed goes into the message for a
            // missing value, and the comparison below tells the parser whether to expect one frame
            // or a range.
            const char* v = need(i, a.c_str());
            if (!v) return std::nullopt;
            ScriptedAction act;
            if (!InputScript::parse(v, a == "--hold", act, error)) return std::nullopt;
            o.presses.push_back(act);
        } else if (a == "--spawn") {
            const char* v = need(i, "--spawn");
            if (!v) return std::nullopt;
            SpawnAt s;
            if (!SpawnScript::parse(v, s, error)) return std::nullopt;
            o.spawns.push_back(std::move(s));
        } else {
            error = "unknown option " + kv::quoteForMessage(a) + " (see --help)";
            return std::nullopt;
        }
    }
    // Done after the loop so that --scene and --frames count wherever they stand relative to
    // --icon. An explicit --frames 0 is kept, because the test asks whether a value was given, not
    // whether it is zero.
    if (o.portrait) {
        if (o.scene.empty()) o.scene = "GameMenu";
        if (!o.frames) o.frames = 30;
    }
    return o;
}

}  // namespace korvane

namespace korvane {

// Ten years either way is more than any wait of the game, and far from a clock's limits.
bool parseClockShift(std::string_view text, ClockShift& out, std::string& error) {
    // Comes to 316,224,000 seconds, counting each year as 366 days.
    constexpr long long kLimit = 10LL * 366 * 24 * 3600;
    // Splits at the last '@': "-3600@120" gives -3600 seconds from frame 120 on. Text with a
    // second '@' leaves one in the left part, which then fails as a number.
    const size_t at = text.rfind('@');
    // As with the option numbers above, the digits must fill the whole piece, so an empty side
    // such as in "60@" is refused.
    auto number = [](std::string_view s, long long& v) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return !s.empty() && ec == std::errc() && p == s.data() + s.size();
    };
    long long seconds = 0, frame = 0;
    // The order matters: the text is cut only once an '@' is known to exist, and each range is
    // tested only after its number has parsed.
    if (at == std::string_view::npos || !number(text.substr(0, at), seconds) || seconds < -kLimit || seconds > kLimit ||
        !number(text.substr(at + 1), frame) || frame < 1 || frame > kMaxFrames) {
        error = "--clock-shift needs SECONDS@FRAME (seconds within ten years, frame from 1 to " +
                std::to_string(kMaxFrames) + "), not " + kv::quoteForMessage(text);
        return false;
    }
    // Written only on success, so a refused text leaves the caller's value as it was. The frame is
    // at most kMaxFrames here, which fits a long even where that has 32 bits.
    out = {seconds, long(frame)};
    return true;
}

}  // namespace korvane
