/*
 * Steps whole engine frames and checks which palette number the theme settles on for a level and
 * distance, then how the camera's background follows that number. The tests write public fields on
 * the run controller and the theme, run frames, and read back the number or the sky's red channel.
 * Because palette n is the grey n / 10, a sky of 0.5 means palette 5 and values between tenths
 * mean a blend in progress.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/theme.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/prefs/PrefsStore.hpp"
#include "platform/render/Camera.hpp"

using namespace korvane;

namespace {
// A theme whose palette n has the sky colour (n, n, n) / 10, beside a run controller.
struct Themed {
    // Declared before the engine because the store is registered by address and must outlive the
    // components that may read it.
    kv::PrefsStore store;
    std::unique_ptr<kv::Engine> engine = std::make_unique<kv::Engine>();
    GameManager* gm = nullptr;
    theme* t = nullptr;
    kv::Camera* cam = nullptr;

    Themed() {
        kv::PrefsStore::setCurrent(&store);
        auto& camera = engine->create("Camera");
        camera.setTag(tags::MainCamera);
        cam = &camera.addComponent<kv::Camera>();
        auto& manager = engine->create("GameManager");
        gm = &manager.addComponent<GameManager>();
        t = &manager.addComponent<theme>();
        // Seven palettes, 0 to 6, go into eight lists of equal length before the theme awakes.
        for (int n = 0; n < 7; ++n) {
            const glm::vec4 c(glm::vec3(float(n) / 10), 1);
            for (auto* list : {&t->camColor, &t->fogColor, &t->groundColor, &t->sunColor, &t->dustColor,
                               &t->groundObsColor, &t->trapColor, &t->crystalColor})
                list->push_back(c);
        }
        engine->awakePending();
        frames(1);
    }
    ~Themed() {
        // The engine goes first, while the store is still current, so teardown never sees a
        // dangling preference store.
        engine.reset();
        kv::PrefsStore::setCurrent(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60);
    }
    float sky() const { return cam->backgroundColor.r; }
};
}  // namespace

TEST(Themes, EarlyLevelsAreForcedByDistanceAndBandEndsSwitchAhead) {
    Themed w;
    w.gm->countPaused = true;
    w.gm->distanceToNextLevel = 1e9f;
    // At level 9, distance 549 keeps palette 4 and 550 switches to 2. At level 12 the written
    // number stays.
    const struct {
        int level;
        float distance;
        int written, expected;
    } cases[] = {{1, 10, 6, 0}, {3, 80, 0, 4}, {9, 549, 4, 4}, {9, 550, 4, 2}, {12, 1500, 2, 2},
                 {14, 2120, 2, 1}, {19, 3900, 1, 3}, {24, 5900, 3, 5}, {29, 8400, 5, 6}, {20, 4100, 3, 3}};
    for (auto c : cases) {
        w.gm->dificultLevel = c.level;
        w.gm->countDistance = c.distance;
        w.t->themeColor = c.written;
        w.frames(1);
        EXPECT_EQ(w.t->themeColor, c.expected) << "level " << c.level << " at " << c.distance;
    }
}

TEST(Themes, ANewNumberTakesEffectAtTheNextCycleAndBlendsOnGameTime) {
    Themed w;
    w.gm->dificultLevel = 12;  // no forcing at this level
    w.gm->countPaused = true;
    EXPECT_FLOAT_EQ(w.sky(), 0.0f);
    w.t->themeColor = 5;
    w.frames(60 * 14);
    EXPECT_NEAR(w.sky(), 0.0f, 1e-4) << "the first cycle blends palette 0 into itself";
    w.frames(60 * 2 + 30);  // into the second cycle, about 1.5 s of 15
    EXPECT_GT(w.sky(), 0.0f);
    EXPECT_LT(w.sky(), 0.1f);
    kv::Time::setTimeScale(0.05f);
    const float slow = w.sky();
    w.frames(60);  // one real second is 0.05 game seconds
    // At full speed that second would add about 0.033, far outside the tolerance; scaled, it adds
    // about 0.0017.
    EXPECT_NEAR(w.sky() - slow, 0.5f * 0.05f / 15.0f, 2e-3);
    kv::Time::setTimeScale(1);
    // Passes the end of the second cycle, so the blend has reached palette 5 and then holds it.
    w.frames(60 * 15);
    EXPECT_NEAR(w.sky(), 0.5f, 1e-3);
}
