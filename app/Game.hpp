#pragma once
#include <memory>
#include <string>

#include "app/Monkey.hpp"
#include "app/Options.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Window.hpp"
#include "platform/prefs/PrefsStore.hpp"

namespace korvane {

class InputScript;
class SpawnScript;
class Autoplay;

// One run of the program: the store, the engine with its systems and scenes, and the frame loop.
class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    // Opens the store, applies --set, loads the first scene. False with `error` for bad input.
    bool setUp(std::string& error);
    void runHeadless();
    void runWindowed();
    // One frame: the script's and the pilot's input, then the engine's frame.
    void step(float dt);
    // The application's quit: the quit notice, then a short wait for the uploads it started.
    // Returns how many of them the server had not taken when the wait ended.
    size_t quit();
    std::string dumpJson() const;
    bool writeScreenshot(std::string& error);

    kv::Engine& engine() { return *engine_; }
    long framesRun() const { return framesRun_; }
    const Monkey* monkey() const { return monkey_.get(); }
    // Robot deaths and kills over every run of this program, across comebacks and restarts.
    int deaths() const { return deaths_; }
    int kills() const { return kills_; }
    const Autoplay* pilot() const { return pilot_.get(); }
    // The inputs the script and the pilot press, for a pilot driven from outside (tests).
    kv::ScriptedInput& scriptedInput() { return *scriptedInput_; }
    // Empty unless a --monkey run stood still; then where it stopped.
    const std::string& stuck() const { return stuck_; }

private:
    void printProgress() const;
    void printSummary() const;
    void tallyRun();

    bool openWindow(std::string& error);  // none when headless
    bool addSystems(std::string& error);
    void runFrames(long frames, bool realTime);

    Options options_;
    std::unique_ptr<InputScript> inputScript_;
    std::unique_ptr<SpawnScript> spawnScript_;
    std::unique_ptr<Autoplay> pilot_;
    std::unique_ptr<Monkey> monkey_;
    StuckWatch stuckWatch_{30.0f};
    std::string stuck_;
    kv::ScriptedInput* scriptedInput_ = nullptr;
    std::unique_ptr<kv::Window> window_;
    kv::RenderSystem* render_ = nullptr;
    std::unique_ptr<kv::PrefsStore> store_;
    std::unique_ptr<kv::Engine> engine_;
    long framesRun_ = 0;
    int deaths_ = 0, kills_ = 0, lastCombo_ = 0;
    int lastLevel_ = 0;  // where the last run got, for a summary written after it
    float lastDistance_ = 0;
    bool wasDown_ = false;
    unsigned long long seed_ = 0;  // the one used, given or drawn from the clock
};

std::string defaultDataDir();

}  // namespace korvane
