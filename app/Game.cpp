#include "app/Game.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/InputScript.hpp"
#include "app/StateDump.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/Keys.hpp"
#include "platform/core/Log.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/korvane";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/korvane";
    return ".korvane";
}

Game::Game(const Options& options) : options_(options) {}

Game::~Game() {
    engine_.reset();
    if (store_) kv::PrefsStore::setCurrent(nullptr);
}

bool Game::setUp(std::string& error) {
    const std::string dir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    store_ = std::make_unique<kv::PrefsStore>(std::filesystem::path(dir) / "prefs.sqlite");
    kv::PrefsStore::setCurrent(store_.get());

    engine_ = std::make_unique<kv::Engine>();
    addSystems();
    registerScenes(engine_->scenes());

    int scene = engine_->scenes().firstLoadable();
    if (!options_.scene.empty()) {
        scene = engine_->scenes().indexOf(options_.scene);
        if (!engine_->scenes().at(scene)) {
            error = "unknown scene '" + options_.scene + "'";
            return false;
        }
    }
    for (const auto& [key, value] : options_.sets)
        if (!setFromText(key, value, error)) return false;

    kv::Random::seed(options_.seed ? *options_.seed
                                   : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine_->loadSceneNow(scene);
    return true;
}

// Frame order of the systems: input, then the interface (it reads this frame's pointer), physics,
// sound, and the renderer last (it draws the interface's list).
void Game::addSystems() {
    auto input = std::make_unique<kv::ScriptedInput>();
    script_ = input.get();
    engine_->addSystem(std::make_unique<kv::InputSystem>(std::move(input)));
    auto& ui = engine_->addSystem(std::make_unique<kv::UiSystem>());
    engine_->addSystem(std::make_unique<kv::PhysicsWorld>());
    engine_->addSystem(kv::AudioSystem::create(true, true));
    auto& render = engine_->addSystem(kv::RenderSystem::createHeadless());
    render.setUiDrawList(&ui.drawList());
}

void Game::runHeadless() {
    const long frames = options_.frames.value_or(3600);
    const long progressEvery = std::max(1L, long(1.0f / options_.dt));
    InputScript script(options_.presses, *script_);
    for (long f = 0; f < frames && !engine_->quitRequested(); ++f) {
        script.beforeFrame(*engine_, framesRun_ + 1);
        engine_->frame(options_.dt);
        ++framesRun_;
        if (options_.progress && framesRun_ % progressEvery == 0) printProgress();
    }
    engine_->applicationQuit();
}

void Game::printProgress() const {
    const GameManager* gm = GameManager::instance;
    if (!gm) {
        std::fprintf(stderr, "frame %ld  scene %s\n", framesRun_, engine_->activeScene().name.c_str());
        return;
    }
    std::fprintf(stderr, "frame %6ld  level %2d  distance %7.1f m  next level at %7.1f m\n", framesRun_,
                 gm->dificultLevel, gm->countDistance, gm->distanceToNextLevel);
}

std::string Game::dumpJson() const { return stateDump(*engine_, framesRun_); }

}  // namespace korvane
