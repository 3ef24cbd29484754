#pragma once
#include "game/state/Keys.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/Key.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// A run-screen button that spends something the player owns: it can be pressed only while the
// stored count is above 0, its label (if any) shows the count, and a key presses it as a click would.
class OwnedCountButton : public kv::Component {
public:
    kv::Ref<kv::Text> boost;  // the count label
    kv::Key shortcut = kv::Key::None;

    explicit OwnedCountButton(IntKey count) : count_(count) {}
    void update() override;

private:
    IntKey count_;
    int shown_ = -1;
    kv::Ref<kv::Button> button_;  // found once: the lookup was most of this script's frame
};

// On the boost button: "Boost".
class Check : public OwnedCountButton {
public:
    Check() : OwnedCountButton(keys::Boost) {}
};
// On the wings button: "Wing".
class checkwing : public OwnedCountButton {
public:
    checkwing() : OwnedCountButton(keys::Wing) {}
};
// On the ultimate button: "Thunder" (no label).
class Thunder : public OwnedCountButton {
public:
    Thunder() : OwnedCountButton(keys::Thunder) {}
};

}  // namespace korvane
