#pragma once
// A fresh empty folder of a test's own, removed with the object. Made by mkdtemp under the build
// tree, so two trees (or two runs of one test) testing at once never meet in the same store.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace korvane::testing {

class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        const std::filesystem::path root = std::filesystem::path(KORVANE_BINARY_DIR) / "tmp";
        std::filesystem::create_directories(root);
        std::string pattern = (root / (tag + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed under " + root.string());
        path_ = pattern;
    }
    ~TempDir() {
        // A test may have taken the owner's rights away to try a read-only store.
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }
    // A path inside the folder, not made yet.
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace korvane::testing
