/*
 * Creates the rating prompt's component on an object of its own and a two-button dialog whose
 * answers call back into it.
 */
#include "game/meta/RateUs.hpp"
#include "game/scenes/menu/MenuParts.hpp"

namespace korvane::menu {

void buildRatePrompt(kv::Engine& e, kv::GameObject* root) {
    auto& rate = e.create("RateUs").addComponent<RateUs>();
    kv::GameObject& panel = dialog(e, root, {.name = "RateUsPanel", .first = "LATER", .second = "RATE",
                                             .firstClick = KORVANE_BIND(rate, cancelRate),
                                             .secondClick = KORVANE_BIND(rate, giveRate)});
    if (kv::Text* text = dialogText(panel)) text->text = "Enjoying Korvane?\nA rating in the store helps it grow.";
    // The panel is made after the component because its buttons bind to it.
    rate.RateUsPanelUI = panel;
}

}  // namespace korvane::menu
