#pragma once
#include <filesystem>
#include <string>

namespace kv {

// What the store can tell about its file before and besides SQLite: the things SQLite does not
// report, or reports in words that do not tell a player what to fix.

// True when the file's own header says it holds more pages than the file has bytes for: SQLite
// reads the missing end as zeros and its check can pass. `problem` then says by how much.
bool cutShort(const std::filesystem::path& file, std::string& problem);

// True when a write-ahead log beside the file holds anything: its pages are part of the store.
bool logHasContent(const std::filesystem::path& file);

// Why the store cannot be written, in a player's words where the cause is one a player can see
// (a read-only file or folder, a folder where SQLite keeps its log); otherwise `sqliteSays`.
std::string whyNotWritable(const std::filesystem::path& file, const std::string& sqliteSays);

// The path as a "file:" URI for SQLite, with every byte that could end or change the path escaped.
std::string fileUri(const std::filesystem::path& file);

// A path as it goes into a one-line log message.
std::string shown(const std::filesystem::path& p);

}  // namespace kv
