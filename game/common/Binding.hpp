#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Ref.hpp"

namespace korvane {

// A control's operation: the call it makes and the name by which the command line presses it and
// the dump reports it. Made only by KORVANE_BIND, which writes the operation once, so the name is
// always the operation's own. The call holds its component weakly and does nothing once the
// component is gone.
template <class... Args>
struct Binding {
    std::string name;
    std::function<void(Args...)> call;
    explicit operator bool() const { return bool(call); }
};
using ClickBinding = Binding<>;            // buttons
using FloatBinding = Binding<float>;       // sliders
using IntBinding = Binding<int>;           // drop-downs
using TextBinding = Binding<std::string>;  // text fields, at the end of an edit

template <class Target, class Owner, class R, class... A>
    requires std::derived_from<Target, Owner>
Binding<std::decay_t<A>...> bindOperation(Target& target, R (Owner::*operation)(A...), std::string_view name) {
    kv::Ref<Target> ref = target;
    return {std::string(name), [ref, operation](std::decay_t<A>... args) {
                if (Target* t = ref.get()) (t->*operation)(args...);
            }};
}

}  // namespace korvane

// KORVANE_BIND(gm, pauseGame): the run controller's pauseGame, named "pauseGame".
#define KORVANE_BIND(target, operation) \
    ::korvane::bindOperation((target), &std::remove_cvref_t<decltype(target)>::operation, #operation)
