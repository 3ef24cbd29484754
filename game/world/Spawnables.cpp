/*
 * Joins the enemy and item entries into one list, describes it as text, and parses a request such
 * as "robot:3" against it. The parser returns a pointer into that list plus a variant index, which
 * is what the entry's action takes.
 */
#include "game/world/Spawnables.hpp"

#include "platform/core/Quote.hpp"

namespace korvane {

const std::vector<Spawnable>& spawnables() {
    // Built on the first call and kept for the whole program, so the pointers handed out in
    // SpawnChoice stay valid.
    static const std::vector<Spawnable> all = [] {
        std::vector<Spawnable> list = enemySpawnables();
        for (Spawnable& s : itemSpawnables()) list.push_back(std::move(s));
        return list;
    }();
    return all;
}

namespace {
// "0", "1", ... "5" read as "0-5"; named variants are listed with "|".
std::string variantsText(const Spawnable& s) {
    if (s.variants.empty()) return {};
    bool numbered = true;
    // Each variant must equal its own position: "0", "1", "2" gives ":0-2", while "shield", "boot"
    // gives ":shield|boot".
    for (size_t i = 0; i < s.variants.size(); ++i) numbered &= s.variants[i] == std::to_string(i);
    if (numbered) return ":0-" + std::to_string(s.variants.size() - 1);
    std::string out = ":";
    for (size_t i = 0; i < s.variants.size(); ++i) out += (i ? "|" : "") + s.variants[i];
    return out;
}
}  // namespace

std::string spawnableList() {
    std::string out;
    for (const Spawnable& s : spawnables()) out += (out.empty() ? "" : ", ") + s.name + variantsText(s);
    return out;
}

bool parseSpawnable(std::string_view text, SpawnChoice& out, std::string& error) {
    const size_t colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the name.
    const std::string_view name = text.substr(0, colon);
    const std::string_view variant = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    for (const Spawnable& s : spawnables()) {
        if (s.name != name) continue;
        // A kind without variants accepts only its bare name; "spike:" ends in the error.
        if (s.variants.empty() && colon == std::string_view::npos) {
            out = {&s, 0};
            return true;
        }
        // A kind with variants needs one spelled out: "robot" alone is refused, "robot:3" gives
        // index 3.
        for (size_t i = 0; i < s.variants.size(); ++i)
            if (colon != std::string_view::npos && s.variants[i] == variant) {
                out = {&s, int(i)};
                return true;
            }
        break;
    }
    // Reached for an unknown name or variant alike; out is left unchanged.
    error = "nothing to spawn called " + kv::quoteForMessage(text) + " (one of: " + spawnableList() + ")";
    return false;
}

}  // namespace korvane
