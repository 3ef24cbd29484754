/*
 * Checks how UiRuns groups quads into flat and textured runs without changing what ends up on top.
 * Cases are written as letters on a grid, turned into quads, sorted, and turned back into letters,
 * so an expected string reads as the draw order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "platform/render/UiRuns.hpp"

namespace kv {
namespace {

// Quads as letters: upper case flat, lower case text; each run prints as its letters, runs
// apart by spaces. Boxes are on a grid of 10 px cells: (column, row, columns wide, rows high).
struct Placed {
    char name;
    int x, y, w = 1, h = 1;
    float alpha = 1;
};

std::string runsOf(const std::vector<Placed>& placed) {
    std::vector<UiQuad> quads;
    for (const Placed& p : placed) {
        UiQuad q;
        q.min = glm::vec2(p.x, p.y) * 10.0f;
        q.max = glm::vec2(p.x + p.w, p.y + p.h) * 10.0f;
        q.color.a = p.alpha;
        // The letter's case alone decides the kind; the loop over the runs checks it against the
        // run's own flag.
        q.textured = std::islower(p.name);
        quads.push_back(q);
    }
    UiRuns runs;
    runs.sort(quads);
    runs.sort(quads);  // sorting again starts afresh
    std::string out;
    for (const UiRuns::Run& r : runs) {
        if (!out.empty()) out += ' ';
        // Runs hold indices into quads, which was filled in the order of placed, so the same index
        // finds the letter. Skipping an entry while filling would break that.
        for (uint32_t i : r.quads) {
            EXPECT_EQ(bool(std::islower(placed[i].name)), r.textured);
            out += placed[i].name;
        }
    }
    return out;
}

TEST(UiRuns, QuadsJoinEarlierRunsOfTheirKindOnlyOverWhatTheyDoNotOverlap) {
    struct Case {
        const char* what;
        std::vector<Placed> quads;
        const char* runs;
    };
    // In the second case B spans x 0..40 and covers a at 10..20, so it cannot go back to A's run;
    // b at 60..70 misses B and joins a, giving "A ab B".
    const Case cases[] = {
        {"two panels with their labels", {{'A', 0, 0, 4, 2}, {'a', 1, 0}, {'B', 5, 0, 4, 2}, {'b', 6, 0}}, "AB ab"},
        {"a panel over earlier text stays over it", {{'A', 0, 0, 4, 2}, {'a', 1, 0}, {'B', 0, 0, 4, 2}, {'b', 6, 0}},
         "A ab B"},
        {"text joins the first text run over a panel it misses",
         {{'a', 0, 0}, {'A', 5, 5}, {'b', 1, 0}, {'B', 5, 5}, {'c', 2, 0}}, "abc AB"},
        {"overlapping quads of one kind keep their order", {{'A', 0, 0, 2, 2}, {'B', 1, 1, 2, 2}, {'C', 0, 0}}, "ABC"},
        {"edges that only touch do not overlap", {{'a', 0, 0}, {'A', 1, 0}, {'b', 2, 0}, {'B', 0, 1}}, "ab AB"},
        {"a label waits behind the panel under it, then the next panel joins the first",
         {{'A', 0, 0, 2, 2}, {'B', 0, 0, 2, 2}, {'a', 0, 0}, {'C', 5, 5}}, "ABC a"},
        {"unseen quads are left out", {{'A', 0, 0}, {'B', 0, 0, 0, 1}, {'C', 0, 0, 1, 1, 0.001f}, {'a', 0, 0}}, "A a"},
        {"nothing", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(runsOf(c.quads), c.runs) << c.what;
}

}  // namespace
}  // namespace kv
