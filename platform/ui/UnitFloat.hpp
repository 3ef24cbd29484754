#pragma once
#include <cmath>

namespace kv {

// A float that stays within [0, 1] whatever is written to it, so a bar lowered past empty
// reads exactly 0 (and a test for "0 or less" holds).
class UnitFloat {
public:
    UnitFloat(float v = 1.0f) : v_(clamp(v)) {}
    operator float() const { return v_; }
    UnitFloat& operator=(float v) {
        v_ = clamp(v);
        return *this;
    }
    UnitFloat& operator+=(float d) { return *this = v_ + d; }
    UnitFloat& operator-=(float d) { return *this = v_ - d; }
    UnitFloat& operator*=(float d) { return *this = v_ * d; }

private:
    static float clamp(float v) { return std::isnan(v) ? 0.0f : v < 0 ? 0.0f : v > 1 ? 1.0f : v; }
    float v_;
};

}  // namespace kv
