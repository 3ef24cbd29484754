#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/MixerGroup.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Button.hpp"

namespace korvane {

// The click of a button, through the effects group so that the effects volume sets it.
class clickSound : public kv::Component {
public:
    const kv::AudioClip* clickButton = nullptr;
    kv::MixerGroup* groupEffect = nullptr;
    kv::Ref<kv::AudioSource> audioSource;
    kv::Ref<kv::Button> button;

    void start() override;
    // What start does, ahead of it: for a panel built before it is needed (the click's source and
    // handler take heap). Once only.
    void wire();

private:
    kv::AudioSource* source_ = nullptr;  // its own, on this object: made once
};

}  // namespace korvane
