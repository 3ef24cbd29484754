#pragma once
#include <string>

#include "game/common/ChildSlots.hpp"
#include "platform/core/Engine.hpp"

namespace korvane::testing {

// Children of `parent` named and placed as a component's slots say, the way the scene builds
// them; positions that no slot names get a spare child. Returns the child at `slot` when asked.
template <class Slot>
void addSlots(kv::Engine& e, kv::GameObject& parent) {
    for (Slot slot : allSlots<Slot>()) {
        while (parent.childCount() < size_t(slot)) e.create("Spare", &parent);
        e.create(std::string(slotName(slot)), &parent);
    }
}
template <class Slot>
kv::GameObject& at(const kv::GameObject& parent, Slot slot) {
    return *parent.child(size_t(slot));
}

}  // namespace korvane::testing
