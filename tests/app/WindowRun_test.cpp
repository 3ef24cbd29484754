// The game in a real window (Xvfb under ./test): screenshots checked by pixel.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "../support/PrivateDisplay.hpp"
#include "../support/TempDir.hpp"
#include "../support/Watchdog.hpp"

namespace {

namespace fs = std::filesystem;

// Longer than any of these runs takes on a loaded machine under the sanitizers, shorter than the
// test's own time limit: a game that hangs is shown with its stacks before the limit ends it.
constexpr int kHangSeconds = 420;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // How many pixels of a region satisfy a test.
    template <class F>
    int count(int x0, int y0, int x1, int y1, F f) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += f(at(x, y));
        return n;
    }
};

struct WindowRun {
    std::string dump;
    Picture picture;
    int status = -1;
};

fs::path shotsDir() {
    fs::path d = fs::path(KORVANE_BINARY_DIR) / "screenshots";
    fs::create_directories(d);
    return d;
}

// Runs the game binary in a window with a fixed seed and a fresh store; keeps the screenshot.
WindowRun run(const std::string& name, const std::string& args) {
    WindowRun r;
    const korvane::testing::TempDir data("window-" + name);
    const fs::path shot = shotsDir() / (name + ".png");
    fs::remove(shot);
    const korvane::testing::PrivateDisplay screen;
    const std::string cmd = screen.prefix() + KORVANE_BINARY_DIR + "/app/korvane --mute --seed 7 --dt 0.0166667 --data-dir " +
                            data.string() + " --screenshot " + shot.string() + " --dump " + args + " 2>/dev/null";
    FILE* p = popen(korvane::testing::underWatchdog(cmd, kHangSeconds).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.dump.append(buf, n);
    r.status = pclose(p);
    int comp = 0;
    if (unsigned char* img = stbi_load(shot.string().c_str(), &r.picture.w, &r.picture.h, &comp, 3)) {
        r.picture.rgb.assign(img, img + size_t(r.picture.w) * size_t(r.picture.h) * 3);
        stbi_image_free(img);
    }
    return r;
}

bool near(const std::array<int, 3>& c, std::array<int, 3> want, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(c[size_t(i)] - want[size_t(i)]) > tolerance) return false;
    return true;
}

// The first number after "key":[ in the dump, by position in the array.
float arrayItem(const std::string& dump, const std::string& key, int index) {
    size_t at = dump.find("\"" + key + "\":[");
    if (at == std::string::npos) return NAN;
    at = dump.find('[', at) + 1;
    for (int i = 0; i < index; ++i) at = dump.find(',', at) + 1;
    return std::strtof(dump.c_str() + at, nullptr);
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY: ./test starts Xvfb for these";
    }
};

}  // namespace

TEST_F(Window, SkyRobotAndHudAreDrawnWhereTheyBelong) {
    WindowRun r = run("run-1280x720", "--frames 30 --size 1280x720");
    ASSERT_EQ(r.status, 0) << r.dump;
    ASSERT_EQ(r.picture.w, 1280);
    ASSERT_EQ(r.picture.h, 720);
    // The camera's background colour, from the dump, fills the sky above the hills.
    const std::array<int, 3> sky = {int(std::lround(arrayItem(r.dump, "background", 0) * 255)),
                                    int(std::lround(arrayItem(r.dump, "background", 1) * 255)),
                                    int(std::lround(arrayItem(r.dump, "background", 2) * 255))};
    EXPECT_TRUE(near(r.picture.at(300, 190), sky, 4)) << r.picture.at(300, 190)[0] << "," << r.picture.at(300, 190)[1];
    EXPECT_TRUE(near(r.picture.at(1000, 190), sky, 4));
    // The robot stands low in the middle: its red body shows there, and not in the sky.
    auto red = [](std::array<int, 3> c) { return c[0] > 150 && c[1] < 110 && c[2] < 110; };
    EXPECT_GT(r.picture.count(540, 400, 740, 660, red), 300);
    EXPECT_EQ(r.picture.count(0, 250, 300, 400, red), 0);
    // HUD texts are white glyphs on their dark panels: distance top left, level top centre.
    auto white = [](std::array<int, 3> c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; };
    EXPECT_GT(r.picture.count(30, 25, 200, 90, white), 40) << "distance";
    EXPECT_GT(r.picture.count(560, 25, 720, 85, white), 40) << "level";
    EXPECT_GT(r.picture.count(1060, 500, 1230, 670, white), 40) << "jump caption";
    EXPECT_LT(arrayItem(r.dump, "drawable", 0), 1281);
}

TEST_F(Window, APointerPressOnTheJumpButtonLiftsTheRobot) {
    WindowRun ground = run("jump-before", "--frames 40");
    WindowRun jumped = run("jump-after", "--frames 52 --press jump@40");
    ASSERT_EQ(ground.status, 0);
    ASSERT_EQ(jumped.status, 0);
    EXPECT_NE(ground.dump.find("\"grounded\":true"), std::string::npos);
    EXPECT_NE(jumped.dump.find("\"grounded\":false"), std::string::npos) << jumped.dump;
    const float before = arrayItem(ground.dump, "position", 1);
    const float after = arrayItem(jumped.dump, "position", 1);
    EXPECT_GT(after, before + 1.0f) << "robot height " << before << " -> " << after;
}

TEST_F(Window, SmallScreenKeepsTheControlsOnScreen) {
    WindowRun r = run("run-800x480", "--frames 30 --size 800x480");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.picture.w, 800);
    ASSERT_EQ(r.picture.h, 480);
    auto white = [](std::array<int, 3> c) { return c[0] > 225 && c[1] > 225 && c[2] > 225; };
    EXPECT_GT(r.picture.count(650, 320, 790, 470, white), 20) << "jump caption bottom right";
    EXPECT_GT(r.picture.count(15, 10, 140, 70, white), 20) << "distance top left";
}

// A gap right in front of the robot reads as a pit: a dark drop across the lane between two lit
// edges. From the view behind the robot most of a gap is its far wall, which lit like the track
// read as a step up. Seed 1 at level 1, firing all the way, runs into its first gap at frame 700.
TEST_F(Window, AGapAheadIsADarkDropBetweenLitEdges) {
    std::string args = "--seed 1 --size 1280x720 --set COME_BACK=BuyBack --set CURRENT_LEVEL=1 --hold fire@1-3000 --frames 690";
    for (const char* kind : {"SMALL_ENEMY_1", "SMALL_ENEMY_2", "SMALL_ENEMY_3", "SMALL_ENEMY_4", "SMALL_ENEMY_5",
                             "SMALL_ENEMY_6", "ENEMY_2", "ENEMY_3", "ENEMY_ROBO_1", "ENEMY_ROBO_2", "ENEMY_ROBO_3"})
        args += std::string(" --set SHOW_NOTIF_") + kind + "=3";
    WindowRun r = run("gap-ahead-pit", args);
    ASSERT_EQ(r.status, 0) << r.dump;
    ASSERT_EQ(r.picture.w, 1280);
    EXPECT_NE(r.dump.find("\"grounded\":true"), std::string::npos) << "still on the near edge";
    auto dark = [](std::array<int, 3> c) { return std::max({c[0], c[1], c[2]}) < 40; };
    auto lit = [](std::array<int, 3> c) { return c[0] > 225 && c[1] > 220 && c[2] > 190; };
    // Beside the robot (x 590-690), across the lane just in front of its feet.
    const int pit = r.picture.count(480, 500, 590, 540, dark) + r.picture.count(690, 500, 800, 540, dark);
    EXPECT_GT(pit, 4000) << "a dark band across the lane";
    EXPECT_GT(r.picture.count(480, 486, 800, 500, lit), 300) << "the far edge's lip";
    EXPECT_GT(r.picture.count(480, 540, 590, 560, lit) + r.picture.count(690, 540, 800, 560, lit), 150)
        << "the near edge's lip";
}
