#pragma once
#include <array>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// Asks for a rating on a few starts of the menu, and never after the fiftieth.
class RateUs : public kv::Component {
public:
    static constexpr std::array<int, 5> kAskOnStart = {5, 10, 20, 30, 50};
    static constexpr float kCloseAfter = 0.3f;  // seconds, so the button's press is seen

    int countRateUs = 0;
    int getCountRate = 0;
    kv::Ref<kv::GameObject> RateUsPanelUI;
    bool cancel = false;
    float timerCancel = 0;

    void start() override;
    void update() override;
    void openPanelRate();
    void giveRate();
    void cancelRate();
};

}  // namespace korvane
