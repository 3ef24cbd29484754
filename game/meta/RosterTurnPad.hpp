#pragma once
#include "platform/core/Ref.hpp"
#include "platform/ui/Selectable.hpp"

namespace korvane {

class SelectCharacter;

// The stage in front of the roster's models: a press and drag on it acts on the robot shown, as
// a press on the model itself would, with the mouse or a finger alike.
class RosterTurnPad : public kv::Selectable {
public:
    kv::Ref<SelectCharacter> roster;

    void onPointerDown(const kv::PointerEvent& e) override;
    void onPointerUp(const kv::PointerEvent& e) override;
    void onDrag(const kv::PointerEvent& e) override;
};

}  // namespace korvane
