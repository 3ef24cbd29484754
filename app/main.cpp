/*
 * Runs the game once from the command line: options are parsed and checked, the game is set up and
 * run, then the requested outputs are written. Messages go to stderr, leaving stdout to the help
 * text and the JSON dump.
 */
#include <cstdio>

#include "app/Game.hpp"
#include "app/Options.hpp"
#include "platform/core/Log.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = korvane::parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(korvane::helpText().c_str(), stdout);
        return 0;
    }
    if (options->headless && !options->screenshot.empty()) {
        std::fprintf(stderr, "korvane: %s needs the window; leave out --headless\n",
                     options->portrait ? "--icon" : "--screenshot");
        return 2;
    }
    // The diagnostic log goes to stderr, so an operator sees a damaged save moved aside.
    kv::Log::setEcho(true);
    korvane::Game game(*options);
    if (!game.setUp(error)) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        // An error starting with "cannot" exits with 1, any other with 2, so rewording a setUp
        // message can change the exit code.
        return error.rfind("cannot", 0) == 0 ? 1 : 2;
    }
    if (options->headless)
        game.runHeadless();
    else
        game.runWindowed();
    // A failed screenshot doesn't stop the dump, and a stuck run's 3 replaces its 1.
    int status = 0;
    if (!options->screenshot.empty() && !game.writeScreenshot(error)) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        status = 1;
    }
    if (options->dump) std::puts(game.dumpJson().c_str());
    if (!game.stuck().empty()) {
        std::fprintf(stderr, "korvane: %s (seed %llu)\n", game.stuck().c_str(), *options->monkey);
        status = 3;
    }
    return status;
}
