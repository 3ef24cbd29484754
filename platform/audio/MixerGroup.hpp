#pragma once
#include <string>

namespace kv {

// A bus of the mixer. Its gain applies to everything routed to it and to its child groups.
class MixerGroup {
public:
    MixerGroup(std::string name, MixerGroup* parent) : name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    MixerGroup* parent() const { return parent_; }

    float volumeDecibels = 0.0f;
    float gain() const;       // this group alone
    float chainGain() const;  // this group times every parent up to the master

private:
    std::string name_;
    MixerGroup* parent_;
    // The gain of the decibels last asked about: the sliders rarely move, and a power per group
    // per hand-over adds up.
    mutable float seenDecibels_ = 0.0f;
    mutable float seenGain_ = 1.0f;
};

}  // namespace kv
