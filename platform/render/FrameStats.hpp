#pragma once
#include <cstddef>
#include <vector>

namespace kv {

// Durations of the most recent frames, in milliseconds, with their median and 99th percentile.
class FrameStats {
public:
    // The whole window is taken at once: adding a frame time never allocates.
    explicit FrameStats(size_t capacity = 1200) : capacity_(capacity) { samples_.reserve(capacity); }
    void add(double ms);
    void clear();
    size_t count() const { return samples_.size(); }
    double median() const { return quantile(0.5); }
    double p99() const { return quantile(0.99); }
    // Nearest-rank quantile of the kept samples; 0 when there are none.
    double quantile(double q) const;

private:
    size_t capacity_;
    size_t next_ = 0;
    std::vector<double> samples_;
};

}  // namespace kv
