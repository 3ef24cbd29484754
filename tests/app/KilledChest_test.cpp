// A game killed without its quit notice, as a phone kills a game in the background, never offers
// a claimed chest again at its next start.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kBinary = std::string(KORVANE_BINARY_DIR) + "/app/korvane";

// Runs the menu headless with the presses given, for far more frames than it gets, and kills it
// once its progress line shows it well past the last press: a fixed wait was too short for a
// sanitized build on a loaded machine.
void runAndKill(const std::filesystem::path& data, std::vector<std::string> presses) {
    std::vector<std::string> args{kBinary, "--headless", "--scene", "GameMenu", "--data-dir", data.string(),
                                  "--frames", "100000000", "--progress"};
    for (std::string& p : presses) args.insert(args.end(), {"--press", std::move(p)});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    long frame = 0;
    if (FILE* progress = fdopen(pipeFds[0], "r")) {
        char line[512];
        while (frame < 60 && std::fgets(line, sizeof line, progress)) std::sscanf(line, "frame %ld", &frame);
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        std::fclose(progress);
    } else {
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself";
    ASSERT_GE(frame, 60) << "the game stopped reporting before it was killed";
}

std::string dumpAfterRestart(const std::filesystem::path& data) {
    const std::string cmd = kBinary + " --headless --scene GameMenu --data-dir " + data.string() +
                            " --frames 10 --press openChests@2 --dump 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t got;
        while ((got = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, got);
        pclose(p);
    }
    return out;
}

// The chest's section of the dump, from its name to the end of its object.
std::string section(const std::string& dump, const std::string& name) {
    const size_t at = dump.find("\"" + name + "\":{", dump.find("\"chests\""));
    return at == std::string::npos ? "" : dump.substr(at, dump.find('}', at) - at);
}

TEST(KilledGame, AClaimedChestIsNotClaimableAgainAfterAKill) {
    struct Case {
        const char* what;
        std::vector<std::string> presses;
    } cases[] = {
        {"claimed and closed", {"openChests@3", "showRewardPanel@5", "hideRewardPanel@8", "showRewardAdsPanel@9",
                                "hideRewarAdsdPanel@11"}},
        {"claimed, panel still open", {"openChests@3", "showRewardPanel@5", "showRewardAdsPanel@6"}},
    };
    for (const Case& c : cases) {
        const auto data = std::filesystem::temp_directory_path() / ("korvane-kill-" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        runAndKill(data, c.presses);
        const std::string dump = dumpAfterRestart(data);
        for (const char* chest : {"first", "second"}) {
            const std::string s = section(dump, chest);
            ASSERT_FALSE(s.empty()) << c.what << "\n" << dump.substr(0, 400);
            EXPECT_NE(s.find("\"canUnlock\":false"), std::string::npos) << c.what << ": " << s;
            EXPECT_NE(s.find("\"countdown\":\"29:5"), std::string::npos) << c.what << ": " << s;
        }
        std::filesystem::remove_all(data);
    }
}

}  // namespace
