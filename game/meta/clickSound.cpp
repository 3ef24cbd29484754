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

void clickSound::start() {
    auto& source = gameObject().addComponent<kv::AudioSource>();
    source.clip = clickButton;
    source.output = groupEffect;
    source.playOnAwake = false;
    audioSource = source;
    button = gameObject().getComponent<kv::Button>();
    if (auto* b = button.get())
        b->onClick.push_back([src = audioSource, clip = clickButton, group = groupEffect] {
            kv::AudioSource* s = src.get();
            if (s && !s->isActiveAndEnabled()) s = &sceneClicks(group);
            if (s) s->playOneShot(clip);
        });
}

}  // namespace korvane
