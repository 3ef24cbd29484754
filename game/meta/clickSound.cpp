#include "game/meta/clickSound.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace korvane {

namespace {
// A button that closes its own panel is hidden by its press before its click sounds, and a hidden
// source is silent: its click goes out through one source of the scene's that nothing hides.
kv::AudioSource& sceneClicks(kv::MixerGroup* group) {
    static kv::Ref<kv::AudioSource> clicks;
    if (!clicks) {
        auto& s = kv::Engine::current().create("ButtonClicks").addComponent<kv::AudioSource>();
        s.playOnAwake = false;
        clicks = s;
    }
    clicks->output = group;
    return *clicks;
}
}  // namespace

// A kept panel starts its components again each time it opens (its handles were renewed): the
// source and the click it has already are taken up again, not added once more.
void clickSound::start() {
    if (source_) {
        button = gameObject().getComponent<kv::Button>();
        audioSource = *source_;
        return;
    }
    wire();
}

void clickSound::wire() {
    if (source_) return;
    button = gameObject().getComponent<kv::Button>();
    auto& source = gameObject().addComponent<kv::AudioSource>();
    source.clip = clickButton;
    source.output = groupEffect;
    source.playOnAwake = false;
    source_ = &source;
    audioSource = source;
    // Only `this`: the click lives in the button on this same object, and fits in place.
    if (auto* b = button.get())
        b->onClick.push_back([this] {
            kv::AudioSource* s = audioSource.get();
            if (s && !s->isActiveAndEnabled()) s = &sceneClicks(groupEffect);
            if (s) s->playOneShot(clickButton);
        });
}

}  // namespace korvane
