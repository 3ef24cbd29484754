#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The start-up screen: reveals itself, waits, covers the screen again and moves on to the menu.
class SplashScreenManager : public kv::Component {
public:
    kv::Ref<kv::GameObject> fadeBackground;
    float timerLoad = 0.5f;  // seconds shown before the screen starts to cover
    float timerLoading = 0;

    void start() override;
    void update() override;

private:
    bool leaving_ = false;
};

}  // namespace korvane
