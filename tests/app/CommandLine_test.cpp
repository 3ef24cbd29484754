// The korvane binary from a shell: exit codes, messages and the state dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The status stays -1 when the command could not be started or did not exit normally, so it never
// passes for a real exit code.
struct Result {
    int status = -1;
    std::string out;
};

// Runs the binary once through the shell and collects its output. Because args is shell text,
// quotes and $(...) in a test are expanded before the game sees them. By default stderr is
// dropped, which leaves only stdout, where the dump goes; withStderr merges both streams into out.
Result korvane(const std::string& args, bool withStderr = false) {
    static int n = 0;
    // The process id and the counter give each call a fresh directory, so nothing stored by one
    // run reaches the next.
    const auto data = std::filesystem::temp_directory_path() / ("korvane-cli-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    const std::string cmd = std::string(KORVANE_BINARY_DIR) + "/app/korvane --data-dir " + data.string() + " " + args +
                            (withStderr ? " 2>&1" : " 2>/dev/null");
    Result r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t got;
        while ((got = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, got);
        // Reading to the end comes first, since a child blocked on a full pipe would never exit.
        // What pclose returns is an encoded wait status, so the exit code has to be unpacked from
        // it.
        const int raw = pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // Only after pclose, when the shell and the game it waited for are done with the directory.
    std::filesystem::remove_all(data);
    return r;
}

}  // namespace

TEST(CommandLine, BadInputExitsWithTwoAndOneLineNamingIt) {
    // Here named is the text the message must contain. Escapes pass through two layers: C++ turns
    // \\n into \n for the shell's printf, which makes a real line break, while the expected text
    // holds a backslash and an n.
    const struct {
        const char* args;
        const char* named;
    } cases[] = {
        {"--headless --bogus", "--bogus"},
        {"--headless --set NOPE=1", "NOPE"},
        {"--headless --set COINS=12x", "COINS"},
        {"--headless --set volumeMain=loud", "volumeMain"},
        {"--headless --scene Nowhere", "Nowhere"},
        {"--headless --frames -3", "-3"},
        {"--headless --press jump", "jump"},
        {"--headless --hold W@9-3", "9-3"},
        {"--headless --hold joystick:2,0@1-5", "2,0"},
        {"--headless --hold joystick:0.5@1-5", "0.5"},
        {"--size 10x10", "10x10"},
        {"--headless --spawn robot:6@3", "robot:6"},
        {"--headless --spawn dragon@3", "dragon"},
        {"--headless --spawn sword:1@3", "sword:1"},
        {"--headless --spawn giant@0", "--spawn"},
        {"--headless --server ftp://x", "ftp://x"},
        {"--headless --drag ModelStage@5", "ModelStage@5"},
        {"--headless --drag ModelStage=far@5", "far"},
        {"--headless --drag ModelStage=20@0", "0"},
        {"--headless --icon robot.png", "--icon"},
        // Frame numbers that would overflow the script's arithmetic, or run for years.
        {"--headless --press H@9223372036854775807", "--press"},
        {"--headless --hold H@1-9223372036854775807", "--hold"},
        {"--headless --hold H@1000000001-1000000002", "--hold"},
        {"--headless --frames 1000000001", "--frames"},
        // Hostile values: a line break stays inside the one line, a huge value is cut short.
        {"--headless --scene \"$(printf 'a\\nb')\"", "\"a\\nb\""},
        {"--headless --set \"COINS=$(printf '\\033[2J')\"", "\\x1b[2J"},
        {"--headless --scene \"$(head -c 100000 /dev/zero | tr '\\0' x)\"", "xxxxxxxxxx\"..."},
        {"--headless --set \"USERNAME$(head -c 100000 /dev/zero | tr '\\0' x)=1\"", "USERNAMExxx"},
    };
    for (auto c : cases) {
        // Both streams are merged, so the one-line check below also catches anything stray on
        // stdout.
        Result r = korvane(c.args, true);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.named), std::string::npos) << c.args << ": " << r.out.substr(0, 300);
        // Counts line breaks: a value echoed raw with its own break would give two.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << ": " << r.out.substr(0, 300);
        // For the 100000-character values this proves the cut; the failure texts above are trimmed
        // to 300 for the same reason.
        EXPECT_LT(r.out.size(), 200u) << c.args;
    }
}

TEST(CommandLine, HelpListsEveryOption) {
    // Without stderr, so the help has to arrive on stdout.
    Result r = korvane("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--headless", "--scene", "--frames", "--dt", "--seed", "--data-dir", "--set", "--press",
                            "--hold", "--dump", "--windowed", "--fullscreen", "--size", "--mute", "--screenshot",
                            "--autoplay", "--progress", "--uncapped", "--server", "--drag", "--dev-keys", "--sign-in-email",
                            "--icon", "--monkey"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST(CommandLine, AResumedRunDumpsItsRowAndTheStoredKeys) {
    Result r = korvane("--headless --set COME_BACK=BuyBack --set CURRENT_LEVEL=12 --frames 1 --dump");
    // Stops here on failure, as the searches below would only repeat that there is no proper dump.
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"dificultLevel\":12"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"distanceToNextLevel\":1545"), std::string::npos);
    EXPECT_NE(r.out.find("\"themeColor\":2"), std::string::npos);
    // A plain text search, so it matches the start of the number and further decimals may follow.
    // It also relies on the dump having no space after a colon.
    EXPECT_NE(r.out.find("\"countDistance\":1185.12"), std::string::npos);
    EXPECT_NE(r.out.find("\"COME_BACK\":\"BuyBack\""), std::string::npos);
    EXPECT_NE(r.out.find("\"levelText\":\"LV. 12\""), std::string::npos);
}

TEST(CommandLine, TheDumpNeverShowsTheAccountSecret) {
    Result r = korvane("--headless --set ACCOUNT_SECRET=MySecretValue123456 --set USERNAME=Anna --frames 1 --dump");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("MySecretValue123456"), std::string::npos);
    // Shows that the key was stored and dumped with its value masked; without this, the search
    // above would also pass if the key were simply absent.
    EXPECT_NE(r.out.find("\"ACCOUNT_SECRET\":\"(hidden)\""), std::string::npos) << r.out.substr(0, 400);
}

// The address is set but must not be printed, while emailShown being true shows that the menu did
// pick it up. With no --server, the list must report nothing sent and nothing failed.
TEST(CommandLine, TheDumpsOnlineSectionWithoutAServerAndNeverTheEmailAddress) {
    Result r = korvane("--headless --scene GameMenu --set EMAIL=ann@example.org --frames 200 --dump");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("ann@example.org"), std::string::npos);
    for (const char* part : {"\"online\":{\"serverGiven\":false", "\"badge\":\"Offline\"", "\"reconnectingShown\":false",
                             "\"list\":{\"sent\":0,\"failed\":0}", "\"emailShown\":true"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST(CommandLine, AButtonThatIsNotShownIsReportedAndIgnored) {
    // Stderr is merged in so that the notice can be searched together with the dump.
    Result r = korvane("--headless --frames 5 --press ComeBack@2 --dump", true);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("frame 2: no shown button offers \"ComeBack\""), std::string::npos) << r.out;
    // The press was due at frame 2, so reaching frame 5 shows that the run carried on after it.
    EXPECT_NE(r.out.find("\"frame\":5"), std::string::npos);
}

TEST(CommandLine, SpawnedThingsShowInTheDumpWithTheirHitPoints) {
    // The things appear one per frame from 2 to 6, and the dump is taken at frame 30, so they must
    // still be there some 24 frames later. The fixed seed keeps the run repeatable.
    Result r = korvane("--headless --scene GamePlay --seed 4 --frames 30 --dump --spawn robot:3@2 --spawn giant:1@3 "
                       "--spawn sword@4 --spawn cloud@5 --spawn spike@6 --set SHOW_NOTIF_SMALL_ENEMY_4=3");
    ASSERT_EQ(r.status, 0);
    // Several of these texts stop inside an object or list on purpose: they pin the leading
    // members and leave the rest free to change.
    for (const char* expected : {"\"name\":\"Foxic(Clone)\",\"kind\":\"robot:3\",\"hp\":180",
                                 "\"name\":\"NINTENDO(Clone)\",\"kind\":\"giant:1\",\"hp\":700", "\"kind\":\"sword\"",
                                 "\"kind\":\"cloud\"", "\"kind\":\"spike\"", "\"spawner\":{\"timers\"",
                                 "\"intro\":{\"open\":false", "\"combo\":{\"countKilling\":0",
                                 "\"notices\":{\"power\":[],\"enemy\":["})
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected;
}
