// Where a screenshot may land: a file is replaced whole, anything else is written through or refused,
// and never replaced.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/RgbImage.hpp"

namespace kv {
namespace {

namespace fs = std::filesystem;

const std::string kPngSignature = "\x89PNG\r\n\x1a\n";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PngPath : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("korvane-png-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        image.width = 4;
        image.height = 2;
        image.pixels.assign(4 * 2 * 3, 200);
    }
    void TearDown() override { fs::remove_all(dir); }
    bool nothingLeftBeside() const {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".part") return false;
        return true;
    }
    fs::path dir;
    RgbImage image;
};

TEST_F(PngPath, AFileIsReplacedWholeAndALinkedFileThroughItsLink) {
    const fs::path shot = dir / "shot.png", target = dir / "target.png", link = dir / "link.png";
    std::ofstream(shot) << "old picture";
    std::ofstream(target) << "old picture";
    fs::create_symlink(target, link);

    ASSERT_TRUE(image.writePng(shot.string()));
    ASSERT_TRUE(image.writePng(link.string()));
    EXPECT_EQ(readAll(shot).substr(0, 8), kPngSignature);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(target).substr(0, 8), kPngSignature);
    EXPECT_TRUE(nothingLeftBeside());
}

// What `--screenshot /dev/stdout | viewer` meets: the picture goes down the pipe, the pipe stays.
TEST_F(PngPath, APipeIsWrittenThroughAndStaysAPipe) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Holding both ends, so neither side waits for the other; the small picture fits the pipe.
    const int end = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(end, 0);
    EXPECT_TRUE(image.writePng(fifo.string()));
    char buf[4096];
    const ssize_t got = ::read(end, buf, sizeof buf);
    ::close(end);
    EXPECT_EQ(std::string(buf, size_t(std::max<ssize_t>(got, 0))).substr(0, 8), kPngSignature);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(nothingLeftBeside());
}

TEST_F(PngPath, AFolderIsRefusedAndKept) {
    const fs::path folder = dir / "shots";
    fs::create_directories(folder / "inside");
    EXPECT_FALSE(image.writePng(folder.string()));
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_TRUE(nothingLeftBeside());
}

}  // namespace
}  // namespace kv
