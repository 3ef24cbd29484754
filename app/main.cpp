#include <cstdio>

#include "app/Game.hpp"
#include "app/Options.hpp"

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
    // Until the window lands, every run is a headless one.
    korvane::Game game(*options);
    if (!game.setUp(error)) {
        std::fprintf(stderr, "korvane: %s\n", error.c_str());
        return 2;
    }
    game.runHeadless();
    if (options->dump) std::puts(game.dumpJson().c_str());
    return 0;
}
