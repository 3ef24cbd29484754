#include "game/scenes/gameplay/EnemyHud.hpp"

#include "game/common/FirstState.hpp"
#include "game/common/GameMixer.hpp"
#include "game/player/ListNotifiationsHorizontal.hpp"
#include "game/run/GameManager.hpp"
#include "game/scenes/UiKit.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemySpawn.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/PulseAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"

namespace korvane {

using kv::TextAlign;

namespace {

constexpr glm::vec4 kDanger{0.9f, 0.12f, 0.1f, 0.95f};

// An icon of a notice or a panel: a coloured plate with its caption.
kv::GameObject& icon(kv::Engine& e, kv::GameObject* parent, const char* name, const char* caption, glm::vec4 color,
                     glm::vec2 size, glm::vec2 offset, bool shown) {
    kv::GameObject& i = ui::node(e, {.parent = parent, .name = name, .anchor = {0, 0.5f}, .size = size, .offset = offset});
    ui::image(i, color);
    ui::label(e, {.parent = &i, .name = "Caption", .text = caption, .fontSize = 22, .anchor = {0.5f, 0.5f}, .size = size});
    i.setActive(shown);
    return i;
}

}  // namespace

// The enemy strip's notice, by slot: 1 the distance, 2 the giant's icon, 3 the sword's icon.
kv::Prefab enemyNoticeTemplate() {
    return {"EnemyNotice", [](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& n = ui::node(e, {.name = "EnemyNotice", .anchor = {0.5f, 1}, .size = {250, 60}, .offset = {0, -30}});
                // Solid: a fourth notice takes the first one's place while that one still shows,
                // and through a see-through plate the older distance read as a ghost behind.
                ui::image(n, {0.06f, 0.07f, 0.11f, 1.0f});
                ui::fill(e, &n, "Back");
                ui::label(e, {.parent = &n,
                              .name = "Distance",
                              .text = "",
                              .fontSize = 30,
                              .anchor = {1, 0.5f},
                              .size = {110, 50},
                              .offset = {-60, 0},
                              .align = TextAlign::MiddleRight,
                              .color = ui::kAccent});
                icon(e, &n, "GiantIcon", "GIANT", {0.42f, 0.5f, 0.64f, 0.95f}, {130, 50}, {70, 0}, false);
                icon(e, &n, "SwordIcon", "SWORD", kDanger, {130, 50}, {70, 0}, false);
                ui::node(e, {.parent = &n, .name = "Wings", .anchor = {0, 0.5f}, .size = {0, 0}});
                kv::GameObject& bar = ui::node(e, {.parent = &n, .name = "Countdown", .anchor = {0, 0}, .size = {250, 6}, .offset = {125, 3}});
                ui::image(bar, kDanger);
                n.addComponent<FirstState>().remember();  // a pooled notice is put back to this
                return n;
            }};
}

kv::Prefab redMarkerTemplate() {
    return {"SwordMarker", [](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& m = ui::node(e, {.name = "SwordMarker", .anchor = {0, 0}, .size = {46, 46}});
                ui::image(m, kDanger);
                ui::label(e, {.parent = &m, .name = "Mark", .text = "!", .fontSize = 38, .anchor = {0.5f, 0.5f}, .size = {46, 46}});
                m.addComponent<kv::PulseAnimation>().amplitude = 0.12f;
                return m;
            }};
}

// The introduction panel, by slot: 2 title, 3 description, 4 icons (0 sword, 2 cloud, 3 the
// default robot), 5 OK, armed a moment after the panel opens.
kv::Prefab introPanelTemplate() {
    return {"EnemyIntroduction", [](kv::Engine& e) -> kv::GameObject& {
                // Low on the screen: the track ahead, where the new kind is coming from, stays in view.
                // Its foot stays clear of the bottom edge, where a phone has its corners and bar.
                kv::GameObject& p = ui::node(e, {.name = "EnemyIntroduction", .anchor = {0.5f, 0}, .size = {700, 340}, .offset = {0, 200}});
                // Opaque: kinds met together stack their panels in one place, and the older title
                // read through a see-through plate under the newer one.
                ui::image(p, {0.12f, 0.05f, 0.07f, 1.0f});
                kv::GameObject& stripe = ui::node(e, {.parent = &p, .name = "Frame", .anchor = {0.5f, 1}, .size = {700, 10}, .offset = {0, -5}});
                ui::image(stripe, kDanger);
                ui::label(e, {.parent = &p, .name = "NewEnemy", .text = "NEW ENEMY", .fontSize = 22, .anchor = {0.5f, 1},
                              .size = {660, 30}, .offset = {0, -34}, .color = {1, 0.5f, 0.45f, 1}});
                ui::label(e, {.parent = &p, .name = "Title", .text = "", .fontSize = 50, .anchor = {0.5f, 1},
                              .size = {660, 64}, .offset = {0, -82}, .color = ui::kAccent});
                ui::label(e, {.parent = &p, .name = "Description", .text = "", .fontSize = 28, .anchor = {0.5f, 0.5f},
                              .size = {440, 110}, .offset = {90, 0}, .align = TextAlign::MiddleLeft});
                kv::GameObject& icons = ui::node(e, {.parent = &p, .name = "Icons", .anchor = {0, 0.5f}, .size = {150, 110}, .offset = {110, 0}});
                icon(e, &icons, "Sword", "SWORD", kDanger, {150, 110}, {75, 0}, false);
                icon(e, &icons, "Spare", "", ui::kShade, {150, 110}, {75, 0}, false);
                icon(e, &icons, "Cloud", "CLOUD", {0.16f, 0.15f, 0.22f, 1}, {150, 110}, {75, 0}, false);
                icon(e, &icons, "Robot", "ROBOT", {0.82f, 0.2f, 0.2f, 1}, {150, 110}, {75, 0}, true);
                ui::button(e, {.parent = &p, .name = "Ok", .caption = "OK", .fontSize = 34, .anchor = {0.5f, 0},
                               .size = {220, 76}, .offset = {0, 56}, .color = ui::kGood});
                p.addComponent<kv::Animator>();
                // The game is at 5 % speed beneath it: the panel opens in real time.
                p.addComponent<kv::ShowHideAnimation>().hiddenScale = 0.7f;
                auto& sound = p.addComponent<kv::AudioSource>();
                sound.playOnAwake = false;
                sound.clip = gameClips().clip(clips::INTRO);
                sound.output = &gameMixer().effects();
                return p;
            }};
}

void buildEnemyHud(kv::Engine& e, GameManager& gm, EnemySpawn& spawner) {
    kv::GameObject* hud = gm.gamePlayUi.get();
    if (hud) hud->setTag(tags::GamePlay);
    if (kv::GameObject* strip = kv::findWithTag(tags::NotifEnemies))
        if (auto* list = strip->getComponent<ListNotifiationsHorizontal>()) list->notificationEnemies = enemyNoticeTemplate();

    // Giants look this label and its animation up, but each giant's distance is written on its own
    // notice in the strip: nothing ever gives the label text, so it is kept for them and not drawn.
    kv::Text& distance = ui::label(e, {.parent = hud, .name = std::string(names::distanceGiantText), .text = "",
                                       .fontSize = 26, .anchor = {1, 0.5f}, .size = {200, 40}, .offset = {-130, 220},
                                       .color = ui::kAccent});
    distance.enabled = false;
    distance.gameObject().addComponent<kv::Animator>();

    // Introductions open over everything else of the run screen.
    kv::GameObject& canvas = ui::canvas(e, "IntroCanvas", 5);
    kv::GameObject& panels = ui::fill(e, &canvas, "EnemyIntroductions");
    panels.getComponent<kv::UiRect>()->raycastTarget = false;
    spawner.parentNotifEnemyDesc = &panels;
    spawner.notifEnemyDesc = introPanelTemplate();
}

}  // namespace korvane
