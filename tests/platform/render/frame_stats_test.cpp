/*
 * Checks the rolling frame-time statistics: quantiles over a known spread of samples, and the
 * bounded window that forgets the oldest ones.
 */
#include <gtest/gtest.h>

#include "platform/render/FrameStats.hpp"

namespace kv {
namespace {

TEST(FrameStats, MedianAndP99OfASteadyRunWithHitches) {
    FrameStats s;
    EXPECT_EQ(s.median(), 0);
    for (int i = 0; i < 990; ++i) s.add(16.0 + (i % 3));  // 16, 17, 18
    for (int i = 0; i < 10; ++i) s.add(50.0);
    EXPECT_EQ(s.median(), 17.0);
    EXPECT_EQ(s.p99(), 18.0);           // 1% of frames at 50 ms sit above the 99th percentile
    EXPECT_EQ(s.quantile(0.995), 50.0);
    EXPECT_EQ(s.quantile(1.0), 50.0);
}

TEST(FrameStats, KeepsOnlyTheMostRecentFrames) {
    FrameStats s(4);
    for (double ms : {100.0, 100.0, 100.0, 100.0, 10.0, 11.0, 12.0, 13.0}) s.add(ms);
    EXPECT_EQ(s.count(), 4u);
    EXPECT_EQ(s.quantile(1.0), 13.0);
    // Quantiles pick a stored sample and do not interpolate: of 10, 11, 12 and 13 the median is
    // 11, not 11.5.
    EXPECT_EQ(s.median(), 11.0);
    s.clear();
    EXPECT_EQ(s.count(), 0u);
}

}  // namespace
}  // namespace kv
