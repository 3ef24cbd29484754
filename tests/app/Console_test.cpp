// What the game says on the console from a shell: a quiet start and a truthful last line.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The binary's stderr, line by line; stdout is dropped.
std::vector<std::string> stderrLines(const std::string& env, const std::string& args) {
    static int n = 0;
    const auto data = std::filesystem::temp_directory_path() /
                      ("korvane-console-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    const std::string cmd = env + " " + std::string(KORVANE_BINARY_DIR) + "/app/korvane --data-dir " +
                            data.string() + " " + args + " 2>&1 >/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t got;
        while ((got = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
        pclose(p);
    }
    std::filesystem::remove_all(data);
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Console, AHeadlessRunEndsWithItsSeedLevelDistanceAndWhyItStopped) {
    const auto lines = stderrLines("", "--headless --scene GamePlay --seed 5 --frames 120 --progress");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("korvane: stopped after 120 frames (the frame limit): seed 5, level 1, distance ", 0), 0u)
        << lines.back();
}

// Without a sound card the libraries under the sound device write their own lines; the player
// gets the one that says what it means.
TEST(Console, NoSoundDeviceIsOneLine) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: ./test starts Xvfb for these";
    const auto lines = stderrLines("SDL_AUDIODRIVER=alsa AUDIODEV=korvane-no-such-card", "--scene GamePlay --frames 2");
    int sound = 0;
    for (const std::string& l : lines) {
        EXPECT_EQ(l.find("ALSA lib"), std::string::npos) << l;
        sound += l.find("sound") != std::string::npos;
    }
    EXPECT_EQ(sound, 1);
}
