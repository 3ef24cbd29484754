#include "app/Game.hpp"

#include <algorithm>
#include <chrono>
#include <future>
#include <limits>
#include <thread>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "app/Autoplay.hpp"
#include "app/InputScript.hpp"
#include "app/RobotPortrait.hpp"
#include "app/SpawnScript.hpp"
#include "app/StateDump.hpp"
#include "game/online/ServerProtocol.hpp"
#include "game/player/PlayerMotor.hpp"
#include "game/meta/SavedSettings.hpp"
#include "game/meta/SelectCharacter.hpp"
#include "game/player/countKilled.hpp"
#include "game/run/GameManager.hpp"
#include "game/run/LevelTable.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/Keys.hpp"
#include "game/state/SignInStandIn.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Quote.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Random.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/MergedInput.hpp"
#include "platform/input/SdlInputBackend.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/services/AddressOpener.hpp"
#include "platform/services/LocalClock.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/UiSystem.hpp"

namespace korvane {

namespace {
// Taken while the program's statics are set up, as close to the process start as the game can see.
const auto g_processStart = std::chrono::steady_clock::now();
// An icon's robot leaves a little sky around it, as desktop icons of a figure usually do.
constexpr float kIconFill = 0.9f;
}  // namespace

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
    // Opening the window is most of start-up (the GL driver loads), so the saved preferences, the
    // interface font and the transfer library are made on a worker meanwhile; nothing uses them
    // before it is done.
    auto early = std::async(std::launch::async, [path = std::filesystem::path(dir) / "prefs.sqlite"] {
        kv::HttpClient::prepare();
        kv::FontAtlas::shared();
        return std::make_unique<kv::PrefsStore>(path);
    });
    const bool opened = openWindow(error);
    store_ = early.get();
    kv::PrefsStore::setCurrent(store_.get());
    if (!opened) return false;

    signInStandIn::signedInEmail() = options_.signInEmail;
    engine_ = std::make_unique<kv::Engine>();
    if (!addSystems(error)) return false;
    registerScenes(engine_->scenes());

    // Without --scene the program runs the run itself (tests, replays, benchmarks and the pilot
    // rely on it); ./play starts a player at the start-up screen.
    int scene = engine_->scenes().indexOf("GamePlay");
    if (!options_.scene.empty()) {
        scene = engine_->scenes().indexOf(options_.scene);
        if (!engine_->scenes().at(scene)) {
            error = "unknown scene " + kv::quoteForMessage(options_.scene);
            return false;
        }
    }
    SelectCharacter::developerKeys = SelectCharacter::developerKeys || options_.developerKeys;
    for (const auto& [key, value] : options_.sets)
        if (!setFromText(key, value, error)) return false;
    online::OnlineSettings::current().load(options_.server);
    applySavedSettings();
    // A headless run has no desktop to open addresses on: it only notes them.
    if (options_.headless)
        kv::AddressOpener::setStandIn([](const std::vector<std::string>& argv) { kv::Log::info("open {}", argv.back()); });

    seed_ = options_.seed ? *options_.seed
                          : (unsigned long long)(std::chrono::steady_clock::now().time_since_epoch().count());
    kv::Random::seed(seed_);
    engine_->loadSceneNow(scene);
    return true;
}

// Frame order of the systems: input, then the interface (it reads this frame's pointer), physics,
// sound, and the renderer last (it draws the interface's list). A windowed run hears the device
// and the command line's script together.
bool Game::openWindow(std::string& error) {
    if (options_.headless) return true;
    kv::WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    w.vsync = !options_.uncapped;
    window_ = kv::Window::create(w, &error);
    if (!window_) error = "cannot open the game window: " + error + " (--headless runs without one)";
    return window_ != nullptr;
}

bool Game::addSystems(std::string& error) {
    auto scripted = std::make_unique<kv::ScriptedInput>();
    scriptedInput_ = scripted.get();
    std::unique_ptr<kv::InputBackend> input = std::move(scripted);
    if (window_)
        input = std::make_unique<kv::MergedInput>(std::make_unique<kv::SdlInputBackend>(), std::move(input));
    engine_->addSystem(std::make_unique<kv::InputSystem>(std::move(input)));
    engine_->addSystem(std::make_unique<kv::HttpClient>());
    auto& ui = engine_->addSystem(std::make_unique<kv::UiSystem>());
    ui.drawing = !options_.headless;
    engine_->addSystem(std::make_unique<kv::PhysicsWorld>());
    engine_->addSystem(kv::AudioSystem::create(options_.headless, options_.mute));
    // A headless run draws nothing, so it has no renderer at all; the camera still projects.
    if (!window_) return true;
    std::unique_ptr<kv::RenderSystem> render = kv::RenderSystem::createWindowed(*window_, &error);
    if (!render) {
        error = "cannot draw in the game window: " + error;
        return false;
    }
    render_ = &engine_->addSystem(std::move(render));
    render_->setUiDrawList(&ui.drawList());
    render_->setOverlap(true);
    return true;
}

void Game::runFrames(long frames, bool realTime) {
    using clock = std::chrono::steady_clock;
    // Distance grows per frame, so the window holds 60 frames a second even on faster screens.
    constexpr auto kFrame = std::chrono::microseconds(16667);
    auto last = clock::now();
    auto nextProgress = last;
    auto next = last + kFrame;
    for (long f = 0; f < frames && !engine_->quitRequested(); ++f) {
        float dt = options_.dt;
        if (realTime) {
            const auto now = clock::now();
            if (!options_.fixedDt) dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        step(dt);
        // Once a second of the watcher's time, however fast or slow the frames go.
        if (options_.progress)
            if (const auto now = clock::now(); now >= nextProgress) {
                printProgress();
                nextProgress = now + std::chrono::seconds(1);
            }
        if (kv::Input::quitRequested()) engine_->requestQuit();
        if (realTime && !options_.uncapped) {
            if (render_) render_->presentPending();
            std::this_thread::sleep_until(next);
            next = std::max(next + kFrame, clock::now());
        }
    }
    quit();
}

size_t Game::quit() {
    engine_->applicationQuit();
    // The menu uploads once more as the game quits; no frame comes to carry it, so it gets a
    // moment of its own, short enough that a server that does not answer never holds up a quit.
    constexpr int kQuitUploadMs = 1500;
    auto* http = engine_->system<kv::HttpClient>();
    const size_t left = http ? http->finishSending(kQuitUploadMs) : 0;
    if (left)
        kv::Log::info("online: {} upload(s) not delivered at quit, the server did not answer within {} ms", left,
                      kQuitUploadMs);
    return left;
}

void Game::step(float dt) {
    if (render_) render_->markFrameStart();
    if (!inputScript_) inputScript_ = std::make_unique<InputScript>(options_.presses, *scriptedInput_);
    if (options_.autoplay && !pilot_) pilot_ = std::make_unique<Autoplay>(*scriptedInput_, options_.headless);
    if (options_.monkey && !monkey_) monkey_ = std::make_unique<Monkey>(*options_.monkey, *inputScript_);
    if (monkey_) monkey_->beforeFrame(*engine_, framesRun_ + 1);
    if (!spawnScript_) spawnScript_ = std::make_unique<SpawnScript>(options_.spawns);
    for (const ClockShift& shift : options_.clockShifts)
        if (shift.frame == framesRun_ + 1) kv::LocalClock::shift(std::chrono::seconds(shift.seconds));
    inputScript_->beforeFrame(*engine_, framesRun_ + 1);
    spawnScript_->beforeFrame(*engine_, framesRun_ + 1);
    if (pilot_) pilot_->beforeFrame(*engine_);
    engine_->frame(dt);
    store_->retryPending();
    ++framesRun_;
    tallyRun();
    if (monkey_ && !stuckWatch_.afterFrame(*engine_, dt, stuck_)) engine_->requestQuit();
}

void Game::runHeadless() {
    runFrames(options_.frames.value_or(3600), false);
    if (options_.progress) printSummary();
}

void Game::runWindowed() { runFrames(options_.frames.value_or(std::numeric_limits<long>::max()), true); }

bool Game::writeScreenshot(std::string& error) {
    if (!render_) {
        error = "--screenshot needs the window";
        return false;
    }
    if (options_.portrait && !frameRobotAlone(*engine_, kIconFill, error)) return false;
    // Draw the final state once more into the back buffer and read it before it is presented.
    engine_->time().deltaTime = 0;
    kv::UiSystem* ui = engine_->system<kv::UiSystem>();
    if (ui) ui->buildDrawList();
    render_->render();
    if (!render_->screenshot(options_.screenshot)) {
        error = "cannot write " + kv::quoteForMessage(options_.screenshot, 200);
        return false;
    }
    return true;
}

// A kill adds to the combo counter, which starts again from 0 after a pause in the killing.
void Game::tallyRun() {
    const GameManager* gm = GameManager::instance;
    if (!gm) {
        wasDown_ = false;
        lastCombo_ = 0;
        return;
    }
    lastLevel_ = gm->dificultLevel;
    lastDistance_ = gm->countDistance;
    const PlayerMotor* robot = gm->_player.get();
    const bool down = robot && robot->died;
    deaths_ += down && !wasDown_;
    wasDown_ = down;
    if (!options_.progress) return;
    const auto* combo = gm->gameObject().getComponent<countKilled>();
    const int count = combo ? combo->countKilling : 0;
    kills_ += std::max(0, count - lastCombo_);
    lastCombo_ = count;
}

void Game::printProgress() const {
    const GameManager* gm = GameManager::instance;
    if (!gm) {
        std::fprintf(stderr, "frame %6ld  scene %s\n", framesRun_, engine_->activeScene().name.c_str());
        return;
    }
    // The bar fills over the level; past the last level, over the finish stretch.
    const int level = gm->dificultLevel;
    const float from = level <= 30 ? levelRow(level).startDistance : gm->distanceToNextLevel - 500;
    const float span = std::max(1.0f, gm->distanceToNextLevel - from);
    constexpr int kBar = 20;
    const int filled = std::clamp(int((gm->countDistance - from) / span * kBar), 0, kBar);
    const std::string bar = std::string(size_t(filled), '#') + std::string(size_t(kBar - filled), '.');
    std::fprintf(stderr, "frame %6ld  level %2d [%s] %7.1f m of %7.1f  Battery %4d  kills %4d  deaths %3d\n",
                 framesRun_, level, bar.c_str(), gm->countDistance, gm->distanceToNextLevel, gm->countCoin, kills_,
                 deaths_);
}

// The last word of a run watched from a shell: how to replay it, where it got, why it stopped.
void Game::printSummary() const {
    const char* why = pilot_ && pilot_->reachedEnd() && engine_->quitRequested() ? "the pilot reached the end scene"
                      : engine_->quitRequested()                                 ? "the game quit"
                                                                                 : "the frame limit";
    std::string where = "scene " + engine_->activeScene().name;
    if (lastLevel_ > 0) where += fmt::format(" after level {}, distance {:.0f} m", lastLevel_, lastDistance_);
    if (const GameManager* gm = GameManager::instance) {
        const PlayerMotor* robot = gm->_player.get();
        const bool over = gm->gameOverUI && gm->gameOverUI->activeInHierarchy();
        where = fmt::format("level {}, distance {:.0f} m{}", gm->dificultLevel, gm->countDistance,
                            over ? ", game over" : robot && robot->died ? ", the robot is down" : "");
    }
    where += fmt::format(", deaths {}", deaths_);
    if (pilot_) where += fmt::format(", comebacks {}, restarts {}", pilot_->comebacks(), pilot_->restarts());
    std::fprintf(stderr, "korvane: stopped after %ld frames (%s): seed %llu, %s\n", framesRun_, why, seed_,
                 where.c_str());
}

std::string Game::dumpJson() const {
    return stateDump(*engine_, framesRun_, render_, window_.get(), g_processStart);
}

}  // namespace korvane
