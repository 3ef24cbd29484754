#pragma once
#include <functional>

#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// The full-screen fade: "FadeIn" covers the screen (alpha to 1), "FadeOut" reveals it (alpha to
// 0); with both set, covering wins; with neither, it holds. Runs on real time by default, since
// the game fades while paused. The game's image takes its alpha through `onAlpha`.
class FadeAnimation : public ProceduralAnimation {
public:
    FadeAnimation() { unscaledTime = true; }

    std::string fadeInParameter = "FadeIn";
    std::string fadeOutParameter = "FadeOut";
    float duration = 0.5f;   // seconds for a full fade
    float startAlpha = 1.0f;  // scenes open covered and fade out to reveal
    std::function<void(float)> onAlpha;  // called when the alpha changes, and once at start

    void start() override;
    void update() override;

    float alpha() const { return alpha_; }
    void setAlpha(float a);

private:
    float alpha_ = 1.0f;
    Animator::Lookup fadeIn_, fadeOut_;
};

}  // namespace kv
