/*
 * Covers loading scenes by index or name, at once, at the end of a frame or asynchronously, along
 * with the quit notice and the log. twoScenes() registers the scenes for the loading tests, whose
 * builders run when a scene is loaded. A load from loadScene() swaps the objects at the end of the
 * frame, so the tests step one frame before looking at the new scene.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

using namespace kv;

namespace {
struct Quitter : Component {
    static inline int quits = 0;
    void onApplicationQuit() override { ++quits; }
};

void twoScenes(Engine& e) {
    // Without a builder the entry keeps its index but cannot be loaded, so Menu is 1 and Run is 2.
    e.scenes().add("Splash", nullptr);  // holds position 0, not built yet
    e.scenes().add("Menu", [](Engine& en) { en.create("MenuRoot"); });
    e.scenes().add("Run", [](Engine& en) {
        en.create("GameManager");
        en.create("Player").setTag("Player");
    });
}
}  // namespace

TEST(Scenes, LoadByNameReplacesObjectsAtEndOfFrameButKeepsPersistentOnes) {
    Engine e;
    twoScenes(e);
    EXPECT_EQ(e.scenes().firstLoadable(), 1);
    // Builds the scene within the call: MenuRoot is looked up below without a frame in between.
    e.loadSceneNow(1);
    GameObject& chest = e.create("RewardChest");
    e.dontDestroyOnLoad(chest);
    Ref<GameObject> chestRef = chest, menu = e.find("MenuRoot");
    ASSERT_TRUE(e.loadScene("Run"));
    EXPECT_TRUE(menu) << "the old scene lives until the end of the frame";
    e.frame(0.016f);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(chestRef);
    EXPECT_EQ(e.activeScene().name, "Run");
    EXPECT_EQ(e.activeScene().index, 2);
    EXPECT_NE(e.findWithTag("Player"), nullptr);
}

TEST(Scenes, UnknownOrUnbuiltSceneIsRefused) {
    Engine e;
    twoScenes(e);
    EXPECT_FALSE(e.loadScene("Nowhere"));
    EXPECT_FALSE(e.loadScene("Splash"));
    // Indexes run from 0 to 2 here, so 7 is out of range.
    EXPECT_FALSE(e.loadScene(7));
}

TEST(Scenes, AsyncLoadReportsProgressAndStopsAtNinetyPercentUntilAllowed) {
    Engine e;
    twoScenes(e);
    e.loadSceneNow(1);
    auto op = e.loadSceneAsync("Run");
    // Holds the load at 0.9 with the old scene still active, however many frames pass.
    op->allowSceneActivation = false;
    float last = -1;
    for (int i = 0; i < 10; ++i) {
        e.frame(0.016f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(e.activeScene().name, "Menu");
    op->allowSceneActivation = true;
    // One frame after permission is enough to finish and switch scenes.
    e.frame(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(e.activeScene().name, "Run");
}

TEST(Scenes, ApplicationQuitNoticeReachesComponentsOnce) {
    Engine e;
    e.create("A").addComponent<Quitter>();
    Quitter::quits = 0;
    e.applicationQuit();
    // A repeated call must not notify the components again.
    e.applicationQuit();
    EXPECT_EQ(Quitter::quits, 1);
}

TEST(LogLines, AreReadable) {
    // The lines are shared by the whole program, so the count below needs an empty start.
    Log::clear();
    Log::info("Saved {}", 3);
    EXPECT_TRUE(Log::contains("Saved 3"));
    EXPECT_EQ(Log::lines().size(), 1u);
}
