/*
 * Gives the object its own audio source and plays the click through it on each button press.
 */
#include "game/meta/clickSound.hpp"

#include "platform/core/GameObject.hpp"

namespace korvane {

void clickSound::start() {
    auto& source = gameObject().addComponent<kv::AudioSource>();
    source.clip = clickButton;
    source.output = groupEffect;
    source.playOnAwake = false;
    audioSource = source;
    button = gameObject().getComponent<kv::Button>();
    // The handler holds the source and the clip, not this component, and stays silent once the
    // source is gone.
    if (auto* b = button.get())
        b->onClick.push_back([src = audioSource, clip = clickButton] {
            if (auto* s = src.get()) s->playOneShot(clip);
        });
}

}  // namespace korvane
