#pragma once
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "game/common/SceneLookup.hpp"
#include "game/state/SceneNames.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// Scene objects are wired by the scene; one that is missing is a configuration error that the
// game does not report, so every touch of a wired object tolerates its absence.
inline void show(const kv::Ref<kv::GameObject>& o, bool visible = true) {
    if (auto* p = o.get()) p->setActive(visible);
}
inline void hide(const kv::Ref<kv::GameObject>& o) { show(o, false); }
inline bool shown(const kv::Ref<kv::GameObject>& o) { return o && o->activeSelf(); }
inline void setText(const kv::Ref<kv::Text>& t, std::string s) {
    if (auto* p = t.get()) p->text = std::move(s);
}
// A label refreshed every frame: formatted on the stack and written only when it reads
// differently, so an unchanged text costs no allocation.
template <class... Args>
void formatText(const kv::Ref<kv::Text>& t, fmt::format_string<Args...> format, Args&&... args) {
    kv::Text* p = t.get();
    if (!p) return;
    fmt::memory_buffer out;
    fmt::format_to(std::back_inserter(out), format, std::forward<Args>(args)...);
    const std::string_view now(out.data(), out.size());
    if (p->text != now) p->text.assign(now);
}
inline std::string textOf(const kv::Ref<kv::Text>& t) { return t ? t->text : std::string(); }
template <ChildSlot Slot>
kv::Text* childText(const kv::GameObject* parent, Slot slot) {
    kv::GameObject* c = childAt(parent, slot);
    return c ? c->getComponent<kv::Text>() : nullptr;
}
inline kv::Text* childText(const kv::GameObject* parent, size_t index) {
    kv::GameObject* c = parent ? parent->child(index) : nullptr;
    return c ? c->getComponent<kv::Text>() : nullptr;
}

// A fade object covers the screen on "FadeIn" and reveals it on "FadeOut"; one is always the
// opposite of the other.
inline void setFade(const kv::Ref<kv::GameObject>& fade, bool fadeIn) {
    if (auto* f = fade.get())
        if (auto* a = f->getComponent<kv::Animator>()) {
            a->setBool(params::FadeIn, fadeIn);
            a->setBool(params::FadeOut, !fadeIn);
        }
}
// Animations driven by a "Play" / "Stop" pair.
inline void playStop(kv::Animator* a, bool play) {
    if (!a) return;
    a->setBool(params::Play, play);
    a->setBool(params::Stop, !play);
}
// The same every frame: `looks` keeps where Play and Stop are.
inline void playStop(kv::Animator* a, bool play, std::array<kv::Animator::Lookup, 2>& looks) {
    if (!a) return;
    a->setBool(params::Play, play, looks[0]);
    a->setBool(params::Stop, !play, looks[1]);
}

// The game's smooth-step between two values, with t clamped to [0, 1].
inline float smoothStep(float from, float to, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace korvane
