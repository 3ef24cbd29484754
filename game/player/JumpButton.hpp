#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"

namespace korvane {

// The on-screen jump control: a press (pointer down) raises its event; release does nothing.
class JumpButton : public kv::Component {
public:
    using Event = std::vector<std::function<void()>>;
    std::shared_ptr<Event> OnJump;

    void awake() override {
        if (!OnJump) OnJump = std::make_shared<Event>();
    }
    void onPointerDown(const kv::PointerEvent&) override { press(); }
    void press() {
        if (!OnJump) return;
        for (auto& listener : *OnJump) listener();
    }
};

}  // namespace korvane
