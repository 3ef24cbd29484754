// The korvane binary on a saved state that is damaged, locked or odd: it always starts, keeps what
// can be kept, says what is wrong in one line, and --dump stays JSON a parser accepts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A data folder of its own per test, removed afterwards.
class SavedStateRun : public ::testing::Test {
protected:
    void SetUp() override {
        static int n = 0;
        dir = fs::temp_directory_path() / ("korvane-saved-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    fs::path store() const { return dir / "prefs.sqlite"; }

    Outcome korvane(const std::string& args, const std::string& prefix = "") const {
        const fs::path errFile = dir.string() + ".stderr";
        const std::string cmd = prefix + std::string(KORVANE_BINARY_DIR) + "/app/korvane --data-dir " + dir.string() +
                                " " + args + " 2>" + errFile.string();
        Outcome r;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[4096];
            size_t got;
            while ((got = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, got);
            const int raw = pclose(p);
            r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        r.err = readAll(errFile);
        fs::remove(errFile);
        return r;
    }

    fs::path dir;
};

// The keys a parser would choke on if they were written as they are stored; the ones that are not
// UTF-8 come back with U+FFFD in place of each bad byte.
TEST_F(SavedStateRun, TheDumpIsJsonWhateverTheStoredKeysAre) {
    const struct {
        std::string stored, dumped;
    } keys[] = {
        {"", ""},
        {"\"", "\""},
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"\\\"", "\\\""},
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
        {"line\nbreak\r\ttab\x01\x1f\x7f", "line\nbreak\r\ttab\x01\x1f\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"lone\xff", "lone\xef\xbf\xbd"},
        {"overlong\xc0\xaf", "overlong\xef\xbf\xbd\xef\xbf\xbd"},
        {"surrogate\xed\xa0\x80", "surrogate\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        {"cut\xe2\x82", "cut\xef\xbf\xbd\xef\xbf\xbd"},
        {"past\xf4\x90\x80\x80", "past\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    };
    {
        kv::PrefsStore s(store());
        ASSERT_TRUE(s.onDisk());
        int n = 0;
        for (const auto& k : keys) s.setInt(k.stored, ++n);
        s.setString("USERNAME", "bad\xfe value \"q\"\n");
    }
    Outcome r = korvane("--headless --frames 1 --dump");
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json dump;
    ASSERT_NO_THROW(dump = nlohmann::json::parse(r.out)) << r.out;
    const auto& prefs = dump.at("prefs");
    int n = 0;
    for (const auto& k : keys) {
        SCOPED_TRACE(testing::PrintToString(k.stored));
        ++n;
        ASSERT_TRUE(prefs.contains(k.dumped));
        EXPECT_EQ(prefs.at(k.dumped), n);
    }
    EXPECT_EQ(prefs.at("USERNAME"), "bad\xef\xbf\xbd value \"q\"\n");
}

}  // namespace
