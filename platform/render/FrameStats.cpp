/*
 * Keeps recent frame times in a ring that overwrites the oldest once full, and picks quantiles
 * from a copy, because nth_element reorders what it works on.
 */
#include "platform/render/FrameStats.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

void FrameStats::add(double ms) {
    if (samples_.size() < capacity_) {
        samples_.push_back(ms);
        return;
    }
    samples_[next_] = ms;
    next_ = (next_ + 1) % capacity_;
}

void FrameStats::clear() {
    samples_.clear();
    next_ = 0;
}

double FrameStats::quantile(double q) const {
    if (samples_.empty()) return 0;
    std::vector<double> s = samples_;
    // For five samples the median has rank 3, so index 2.
    size_t rank = size_t(std::ceil(std::clamp(q, 0.0, 1.0) * double(s.size())));
    size_t k = rank == 0 ? 0 : rank - 1;
    std::nth_element(s.begin(), s.begin() + long(k), s.end());
    return s[k];
}

}  // namespace kv
