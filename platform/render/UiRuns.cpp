#include "platform/render/UiRuns.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
bool overlap(const UiQuad& a, const UiQuad& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool visible(const UiQuad& q) {
    return q.max.x > q.min.x && q.max.y > q.min.y && std::lround(q.color.a * 255.0f) > 0;
}
// Runs made with room ahead: the run with an introduction open over its controls was seen to
// split into 8, the menus into 3 or 4.
constexpr size_t kRunsAhead = 16;
}  // namespace

void UiRuns::reserveAhead(size_t quads) {
    room_ = std::max(room_, quads);
    if (runs_.size() < kRunsAhead) runs_.resize(kRunsAhead);
    for (Run& run : runs_) run.quads.reserve(room_);
}

void UiRuns::sort(const std::vector<UiQuad>& quads) {
    // Every run has room for the whole list, so sorting never allocates once the interface has
    // been as long and as split as it gets; made again only when the list outgrows that room.
    if (quads.size() > room_) {
        room_ = quads.size() + quads.size() / 2;
        for (Run& run : runs_) run.quads.reserve(room_);
    }
    for (size_t r = 0; r < used_; ++r) runs_[r].quads.clear();
    used_ = 0;
    quadCount_ = 0;
    for (uint32_t i = 0; i < uint32_t(quads.size()); ++i) {
        const UiQuad& q = quads[i];
        if (!visible(q)) continue;
        // Walk back over the later runs while nothing in them covers this quad; the earliest
        // run of its kind reached that way takes it.
        size_t target = used_;
        for (size_t r = used_; r-- > 0;) {
            if (runs_[r].textured == q.textured) target = r;
            bool covered = false;
            for (uint32_t k : runs_[r].quads)
                if (overlap(quads[k], q)) {
                    covered = true;
                    break;
                }
            if (covered) break;
        }
        if (target == used_) {
            if (runs_.size() == used_) runs_.emplace_back().quads.reserve(room_);
            runs_[used_++].textured = q.textured;
        }
        runs_[target].quads.push_back(i);
        ++quadCount_;
    }
}

}  // namespace kv
