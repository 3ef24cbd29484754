#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/UiDrawList.hpp"

namespace kv {

// Groups the interface's quads into as few runs of one kind (flat or text) as their drawing
// order allows, so each kind draws with its own shader: a flat quad need not sample the atlas,
// which a software rasteriser pays for at every pixel. A quad moves back to an earlier run of its
// kind only over quads it does not overlap, so the picture is the same as drawing in order.
// Quads that cannot be seen (no area, or alpha that rounds to nothing) are left out.
class UiRuns {
public:
    struct Run {
        bool textured = false;
        std::vector<uint32_t> quads;  // indices into the list, in drawing order
    };

    void sort(const std::vector<UiQuad>& quads);
    // Room for `quads` in each of the runs a busy interface splits into, made now, so a list
    // that first grows that long in a frame of the run takes no heap.
    void reserveAhead(size_t quads);
    // The runs in drawing order; valid until the next sort.
    const Run* begin() const { return runs_.data(); }
    const Run* end() const { return runs_.data() + used_; }
    size_t size() const { return used_; }
    size_t quadCount() const { return quadCount_; }

private:
    std::vector<Run> runs_;  // kept with their capacity from frame to frame
    size_t used_ = 0, quadCount_ = 0;
    size_t room_ = 0;  // quads each run has room for
};

}  // namespace kv
