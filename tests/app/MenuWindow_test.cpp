// The way into a run in a real window (Xvfb under ./test): the start-up screen, the menu, the
// roster, the loading screen, the tutorial and a run from a reached checkpoint, proved by the
// dump and by pixels of the screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>

#include "../support/PrivateDisplay.hpp"
#include "../support/TempDir.hpp"
#include "../support/Watchdog.hpp"

namespace {

namespace fs = std::filesystem;

// Longer than any of these runs takes on a loaded machine under the sanitizers, shorter than the
// test's own time limit: a game that hangs is shown with its stacks before the limit ends it.
constexpr int kHangSeconds = 420;

struct Shot {
    int status = -1;
    std::string dump;
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {  // y from the top, as the file stores it
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    template <class F>
    int count(int x0, int y0, int x1, int y1, F f) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += f(at(x, y));
        return n;
    }
    bool has(const std::string& s) const { return dump.find(s) != std::string::npos; }
};

// One window run with a fresh store; its picture (the last frame, or the robot's portrait with
// --icon) stays in build/screenshots for a person.
Shot play(const std::string& name, const std::string& args, const char* pictureOption = "--screenshot") {
    const fs::path dir = fs::path(KORVANE_BINARY_DIR) / "screenshots";
    fs::create_directories(dir);
    const korvane::testing::TempDir data("menu-" + name);
    const fs::path png = dir / (name + ".png");
    fs::remove(png);
    const bool headless = args.find("--headless") != std::string::npos;
    const korvane::testing::PrivateDisplay screen;
    const std::string cmd = screen.prefix() + KORVANE_BINARY_DIR + "/app/korvane --mute --seed 5 --dt 0.0166667 --data-dir " +
                            data.string() + (headless ? "" : std::string(" ") + pictureOption + " " + png.string()) + " --dump " +
                            args + " 2>/dev/null";
    Shot s;
    if (FILE* p = popen(korvane::testing::underWatchdog(cmd, kHangSeconds).c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) s.dump.append(buf, n);
        s.status = pclose(p);
    }
    int comp = 0;
    if (unsigned char* img = stbi_load(png.string().c_str(), &s.w, &s.h, &comp, 3)) {
        s.rgb.assign(img, img + size_t(s.w) * size_t(s.h) * 3);
        stbi_image_free(img);
    }
    return s;
}

bool green(std::array<int, 3> c) { return c[1] > 150 && c[0] < 110 && c[2] < 140; }
bool amber(std::array<int, 3> c) { return c[0] > 220 && c[1] > 160 && c[1] < 220 && c[2] < 90; }
bool white(std::array<int, 3> c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; }

class MenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: ./test starts Xvfb for these";
    }
};

TEST_F(MenuWindow, TheStartUpScreenShowsTheNameAndHandsOverToTheMenu) {
    Shot splash = play("startup-1280x720", "--scene StartUp --frames 20 --size 1280x720");
    ASSERT_EQ(splash.status, 0);
    EXPECT_TRUE(splash.has("\"scene\":\"StartUp\""));
    EXPECT_GT(splash.count(300, 250, 980, 400, amber), 2000) << "the title in amber";

    Shot menu = play("menu-from-startup", "--scene StartUp --frames 110 --size 1280x720");
    ASSERT_EQ(menu.status, 0);
    EXPECT_TRUE(menu.has("\"scene\":\"GameMenu\"")) << menu.dump.substr(0, 200);
    EXPECT_TRUE(menu.has("\"front\":\"character\""));
}

TEST_F(MenuWindow, TheHomeScreenFitsBothScreenSizes) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 480}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Shot s = play("home-" + size, "--scene GameMenu --frames 30 --size " + size + " --set COINS=1234");
        ASSERT_EQ(s.status, 0);
        ASSERT_EQ(s.w, w);
        // The green PLAY button at the bottom right with its white caption; the Battery top left.
        EXPECT_GT(s.count(w * 3 / 4, h * 4 / 5, w - 10, h - 10, green), w * h / 200) << size;
        EXPECT_GT(s.count(w * 3 / 4, h * 4 / 5, w - 10, h - 10, white), 50) << size;
        EXPECT_GT(s.count(0, 0, w / 8, h / 10, amber), 100) << size;
        EXPECT_TRUE(s.has("\"battery\":\"1234\""));
        EXPECT_TRUE(s.has("\"checkpointLine\":\"Let's play tutorial first \""));
    }
}

TEST_F(MenuWindow, AnUpgradeIsChargedAndItsPartsFlyOntoTheTurningRobot) {
    Shot s = play("roster-upgrade", "--scene GameMenu --set COINS=2600 --press UpgradeCharacter:1@10 "
                                    "--press UpgradeCharacter:1@40 --drag ModelStage=-200@60 --frames 200");
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(s.has("\"COINS\":100"));
    EXPECT_TRUE(s.has("\"description\":\"Rade Rodu is Fully Upgraded !!\""));
    EXPECT_TRUE(s.has("\"level2Upgrade\":false,\"level3Upgrade\":false"));
    // The level-3 parts are listed in amber beside the robot.
    EXPECT_GT(s.count(230, 480, 760, 540, amber), 2000);
}

TEST_F(MenuWindow, SelectOnAFreshStoreGoesThroughTheLoadingScreenIntoTheTutorial) {
    Shot loading = play("loading", "--scene GameMenu --press SelectButton@5 --frames 40");
    ASSERT_EQ(loading.status, 0);
    EXPECT_TRUE(loading.has("\"loading\":{\"shown\":true"));
    EXPECT_TRUE(loading.has("\"scene\":\"Tutorial\",\"tutorial\":true"));
    EXPECT_GT(loading.count(400, 200, 880, 320, amber), 2000) << "LOADING in amber";

    Shot tutorial = play("tutorial-intro", "--scene GameMenu --press SelectButton@5 --frames 130");
    ASSERT_EQ(tutorial.status, 0);
    EXPECT_TRUE(tutorial.has("\"scene\":\"Tutorial\""));
    EXPECT_TRUE(tutorial.has("\"timeScale\":0"));  // held behind the introduction
    EXPECT_GT(tutorial.count(500, 170, 780, 230, amber), 500) << "TUTORIAL title";
}

// The whole tutorial, headless: its length would make a slow window test. The pilot jumps and
// fires; the script also presses the fire lesson's button and the ultimate in its zone.
TEST_F(MenuWindow, TheTutorialRunsToItsEndAndCountsAsDone) {
    Shot s = play("tutorial-done", "--headless --scene Tutorial --autoplay --press yesTutorial@3 "
                                   "--press OnclickFireButton@890 --hold Space@890-1000 --press zeusUltimate@1960 "
                                   "--frames 3200");
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(s.has("\"PlayTutorial\":2")) << s.dump.substr(0, 400);
    EXPECT_TRUE(s.has("\"died\":true"));
    EXPECT_EQ(s.w, 0);  // no window, no picture
}

// The desktop icon is this portrait: whichever robot is chosen, and whatever the picture's shape,
// it stands alone in the middle on the plain sky, filling the picture, with no interface over it.
TEST_F(MenuWindow, TheIconPortraitFramesTheChosenRobotAloneOnThePlainSky) {
    struct Case {
        int robot, w, h;
    };
    for (const Case c : {Case{0, 512, 512}, Case{1, 320, 320}, Case{2, 800, 480}}) {
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        const std::string name = "icon-robot" + std::to_string(c.robot) + "-" + size;
        Shot s = play(name, "--size " + size + " --set CHOOSED_CHARACTER=" + std::to_string(c.robot), "--icon");
        ASSERT_EQ(s.status, 0) << name;
        ASSERT_EQ(s.w, c.w) << name;
        EXPECT_TRUE(s.has("\"scene\":\"GameMenu\"")) << name;
        const std::array<int, 3> sky = s.at(0, 0);
        auto isSky = [&](std::array<int, 3> p) {
            return std::abs(p[0] - sky[0]) + std::abs(p[1] - sky[1]) + std::abs(p[2] - sky[2]) < 24;
        };
        int x0 = c.w, x1 = -1, y0 = c.h, y1 = -1;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                if (!isSky(s.at(x, y))) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0) << name << ": nothing but sky";
        // A frame that missed would crop the robot at an edge or leave it small; the menu's bars
        // and buttons, left shown, would reach the edges too.
        EXPECT_GT(x0, 0) << name;
        EXPECT_GT(y0, 0) << name;
        EXPECT_LT(x1, c.w - 1) << name;
        EXPECT_LT(y1, c.h - 1) << name;
        EXPECT_GT(std::max(double(x1 - x0) / c.w, double(y1 - y0) / c.h), 0.75) << name;
        EXPECT_NEAR((x0 + x1) / 2.0, c.w / 2.0, c.w * 0.1) << name;
        EXPECT_NEAR((y0 + y1) / 2.0, c.h / 2.0, c.h * 0.1) << name;
    }
}

TEST_F(MenuWindow, ARunStartsFromAReachedCheckpoint) {
    Shot s = play("run-from-checkpoint", "--scene GameMenu --set PlayTutorial=2 --set LAST_LEVEL=12 "
                                         "--press levelPageShow@3 --press OpenTenLevel:0@20 "
                                         "--press levelPagelHide@22 --press SelectButton@40 --frames 160");
    ASSERT_EQ(s.status, 0);
    EXPECT_TRUE(s.has("\"scene\":\"GamePlay\"")) << s.dump.substr(0, 300);
    EXPECT_TRUE(s.has("\"FIRST_LEVEL\":10"));
    EXPECT_TRUE(s.has("\"dificultLevel\":10"));
}

TEST_F(MenuWindow, LosingFocusPausesARunUntilThePlayerResumes) {
    Shot paused = play("focus-paused", "--scene GamePlay --press loseFocus@30 --frames 60");
    ASSERT_EQ(paused.status, 0);
    EXPECT_TRUE(paused.has("\"countPaused\":true"));
    Shot resumed = play("focus-resumed", "--scene GamePlay --press loseFocus@30 --press pauseGame@50 --frames 60");
    EXPECT_TRUE(resumed.has("\"countPaused\":false"));
}

}  // namespace
