#pragma once
#include <functional>

#include "platform/anim/ProceduralAnimation.hpp"

namespace kv {

// A panel that pops in and fades out: "Show" or "Play" brings it in, "Hide" or "Stop" takes it
// out (a hide wins over a show; with neither it holds). The scale grows from `hiddenScale` of the
// rest scale with an ease-out, and the alpha follows linearly through `onAlpha`. Real time by
// default: panels open over a paused game.
class ShowHideAnimation : public ProceduralAnimation {
public:
    ShowHideAnimation() { unscaledTime = true; }

    std::vector<std::string> showParameters{"Show", "Play"};
    std::vector<std::string> hideParameters{"Hide", "Stop"};
    float duration = 0.25f;
    float hiddenScale = 0.6f;
    bool startShown = false;
    std::function<void(float)> onAlpha;

    void start() override;
    void update() override;

    float amount() const { return amount_; }  // 0 hidden .. 1 shown
    bool showing() const { return showing_; }  // where it is heading
    float alpha() const { return amount_; }

private:
    void apply();
    float amount_ = 0;
    bool showing_ = false;
    // One for each name, made with the component (for a clone built ahead, before the run), so its
    // first update does not grow them while the names are the default ones.
    std::vector<Animator::Lookup> hide_{hideParameters.size()}, show_{showParameters.size()};
};

}  // namespace kv
