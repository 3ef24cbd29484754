/*
 * Turns the text of a --spawn option into a checked entry, then places each entry when its frame
 * comes up.
 */
#include "app/SpawnScript.hpp"

#include <charconv>
#include <cstdio>

#include "app/Options.hpp"
#include "platform/core/Quote.hpp"

namespace korvane {

bool SpawnScript::parse(const std::string& text, SpawnAt& out, std::string& error) {
    // The last '@' splits the text, so WHAT may itself contain one; at 0 means WHAT is empty.
    const auto at = text.rfind('@');
    if (at == std::string::npos || at == 0) {
        error = "--spawn needs WHAT@FRAME, not " + kv::quoteForMessage(text);
        return false;
    }
    const std::string_view when = std::string_view(text).substr(at + 1);
    long frame = 0;
    // from_chars stops at the first character that isn't part of the number, so p must reach the
    // end: "12x" is refused.
    auto [p, ec] = std::from_chars(when.data(), when.data() + when.size(), frame);
    if (ec != std::errc() || p != when.data() + when.size() || when.empty() || frame < 1 || frame > kMaxFrames) {
        error = "--spawn needs a frame from 1 to " + std::to_string(kMaxFrames) + ", not " + kv::quoteForMessage(when);
        return false;
    }
    out.text = text.substr(0, at);
    out.frame = frame;
    if (!parseSpawnable(out.text, out.what, error)) {
        error = "--spawn: " + error;
        return false;
    }
    return true;
}

void SpawnScript::beforeFrame(kv::Engine& engine, long frame) {
    // Frames are matched exactly, so every frame number must be passed in. A failed placement is
    // reported and the run goes on.
    for (const SpawnAt& s : spawns_)
        if (s.frame == frame && !s.what.kind->place(engine, s.what.variant))
            std::fprintf(stderr, "korvane: --spawn %s@%ld: nothing places it in scene %s\n", s.text.c_str(), frame,
                         engine.activeScene().name.c_str());
}

}  // namespace korvane
