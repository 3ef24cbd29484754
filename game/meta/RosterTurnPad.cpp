/*
 * Passes presses, releases and drags on to the model of the robot now selected, looked up afresh
 * for each event, so a change of selection needs no rewiring.
 */
#include "game/meta/RosterTurnPad.hpp"

#include "game/meta/SelectCharacter.hpp"
#include "game/meta/characterDisplay.hpp"
#include "platform/core/GameObject.hpp"

namespace korvane {

namespace {
// Gives null for a missing roster, an index outside the spawned models, a vanished model or one
// without the component; the handlers then ignore the event.
characterDisplay* shownModel(const kv::Ref<SelectCharacter>& roster) {
    SelectCharacter* r = roster.get();
    if (!r) return nullptr;
    const int i = r->selectNumberCharacter;
    if (i < 0 || size_t(i) >= r->addcharacterDisplay.size()) return nullptr;
    kv::GameObject* model = r->addcharacterDisplay[size_t(i)].get();
    return model ? model->getComponent<characterDisplay>() : nullptr;
}
}  // namespace

void RosterTurnPad::onPointerDown(const kv::PointerEvent& e) {
    if (auto* d = shownModel(roster)) d->onPointerDown(e);
}

void RosterTurnPad::onPointerUp(const kv::PointerEvent& e) {
    if (auto* d = shownModel(roster)) d->onPointerUp(e);
}

// "Mouse X" is the pointer's movement in pixels x 0.1; a finger's movement counts the same.
void RosterTurnPad::onDrag(const kv::PointerEvent& e) {
    if (auto* d = shownModel(roster)) d->drag(e.delta.x * 0.1f);
}

}  // namespace korvane
