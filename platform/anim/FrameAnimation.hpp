#pragma once
#include <functional>

#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// Poses an object from a float parameter (the level notice's "frame", 0..1) through keys:
// offset from rest, scale factor and alpha, linear between keys and held past the ends.
class FrameAnimation : public ProceduralAnimation {
public:
    struct Key {
        float at = 0;
        glm::vec3 offset{0.0f};
        float scale = 1.0f;
        float alpha = 1.0f;
    };

    std::string parameterName = "frame";
    std::vector<Key> keys;  // in increasing `at`
    std::function<void(float)> onAlpha;

    void update() override;
    Key sample(float at) const;
    float alpha() const { return alpha_; }

private:
    float alpha_ = 1.0f;
};

}  // namespace kv
