/*
 * Puts a connectionManager on the game manager's object and gives it the run panel, a dimmed
 * status panel and a tap button to work with. The tap comes back to the same component through its
 * bound continueTap.
 */
#include "game/scenes/gameplay/ConnectionPanel.hpp"

#include "game/online/connectionManager.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/UiKit.hpp"

namespace korvane {

void buildConnectionWatch(kv::Engine& e, GameManager& gm) {
    auto& watch = gm.gameObject().addComponent<connectionManager>();
    watch.gameManager = gm;
    watch.gamePlayPanel = gm.gamePlayUi;
    // Order 10 lies over the enemy introductions, whose canvas has 5.
    kv::GameObject& root = ui::canvas(e, "ConnectionCanvas", 10);
    kv::GameObject& panel = ui::fill(e, &root, "Reconnecting");
    ui::image(panel, {0, 0, 0, 0.7f});
    watch.status = ui::label(e, {.parent = &panel, .name = "Status", .text = "", .fontSize = 40,
                                 .anchor = {0.5f, 0.5f}, .size = {1000, 60}, .offset = {0, 20}});
    panel.setActive(false);
    // The tap button below hangs on the canvas and not in this panel, so it can show while the
    // panel is hidden.
    watch.panelReconnecting = panel;
    // Over the pause panel too: the tap also ends a pause that had another cause.
    watch.TapContinueButton = ui::button(e, {.parent = &root, .name = "TapContinue", .caption = "TAP TO CONTINUE",
                                             .fontSize = 34, .anchor = {0.5f, 0.5f}, .size = {420, 96},
                                             .offset = {0, -120}, .color = ui::kGood,
                                             .onClick = KORVANE_BIND(watch, continueTap)})
                                  .gameObject();
}

}  // namespace korvane
