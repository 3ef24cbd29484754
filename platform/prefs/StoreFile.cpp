/*
 * Examines a store's database file, its folder and its log files with plain file calls, without
 * going through SQLite. One check compares the page count in the header with the size on disk, and
 * gives way when the log has content. Another looks at the file, then its folder, then the files
 * beside it, and names the first obstacle it finds to writing. The remaining functions turn a path
 * into a URI or into log text. Nothing is kept between calls.
 */
#include "platform/prefs/StoreFile.hpp"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/Quote.hpp"

namespace kv {
namespace fs = std::filesystem;

namespace {
fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path out = p;
    out += suffix;
    return out;
}

std::uint32_t bigEndian(const unsigned char* at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | at[i];
    return v;
}
}  // namespace

bool cutShort(const fs::path& file, std::string& problem) {
    // A checkpoint that was cut off may have written the new header before the pages it counts;
    // those pages are still in the log, and SQLite finishes the job on open.
    if (logHasContent(file)) return false;
    std::ifstream in(file, std::ios::binary);
    unsigned char header[100];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    // Sixteen bytes take in the literal's closing zero, which is part of the signature.
    if (std::memcmp(header, "SQLite format 3", 16) != 0) return false;
    // The size field has two bytes, so 65536 does not fit and is stored as 1; bytes 10 00 in hex
    // give 4096.
    const std::uint64_t pageSize = bigEndian(header + 16, 2) == 1 ? 65536 : bigEndian(header + 16, 2);
    const std::uint64_t pages = bigEndian(header + 28, 4);
    // The page count is only kept up to date when this field matches the change counter.
    if (pages == 0 || bigEndian(header + 92, 4) != bigEndian(header + 24, 4)) return false;
    std::error_code ec;
    const std::uint64_t size = fs::file_size(file, ec);
    // Ten pages of 4096 need 40960 bytes, so a file of 36864 is reported; a longer file passes.
    if (ec || size >= pages * pageSize) return false;
    problem = fmt::format("it is cut short: {} bytes where its {} pages need {}", size, pages, pages * pageSize);
    return true;
}

bool logHasContent(const fs::path& file) {
    std::error_code ec;
    const fs::path log = withSuffix(file, "-wal");
    // A failed file_size returns the largest number, which would pass as content, so the error is
    // tested last.
    return fs::is_regular_file(fs::symlink_status(log, ec)) && fs::file_size(log, ec) > 0 && !ec;
}

std::string whyNotWritable(const fs::path& file, const std::string& sqliteSays) {
    // Other causes, such as a missing file, fall through to the folder check.
    if (::access(file.c_str(), W_OK) != 0) {
        if (errno == EROFS) return "the disk is read-only";
        if (errno == EACCES || errno == EPERM) return "the file is read-only";
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK) != 0) return "its folder is read-only";
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path beside = withSuffix(file, suffix);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(beside, ec);
        if (!fs::exists(st)) continue;
        if (!fs::is_regular_file(st)) return shown(beside) + (fs::is_directory(st) ? " is a folder" : " is not a file");
        if (::access(beside.c_str(), W_OK) != 0) return shown(beside) + " is read-only";
    }
    return sqliteSays;
}

std::string fileUri(const fs::path& file) {
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        // strchr also finds the string's closing zero, so a zero byte is ruled out first. A space
        // becomes %20.
        if (std::isalnum(c) || (c && std::strchr("/-._~", c))) uri += char(c);
        else uri += fmt::format("%{:02X}", c);
    }
    return uri;
}

std::string shown(const fs::path& p) { return quoteForMessage(p.string(), 256); }

}  // namespace kv
