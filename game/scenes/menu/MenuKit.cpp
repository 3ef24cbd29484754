/*
 * Makes the building blocks the menu's pages share: buttons, panels, dialogs, switchable pages and
 * the fade. Each function creates a node under the given parent, adds its components and returns a
 * reference for the caller to fill or bind. Callers reach inner parts by child index, so the order
 * in which children are created here is part of the contract.
 */
#include "game/scenes/menu/MenuKit.hpp"

#include "game/scenes/menu/BackKey.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/FadeAnimation.hpp"
#include "platform/anim/ShowHideAnimation.hpp"
#include "platform/audio/AudioSource.hpp"
#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/clickSound.hpp"

namespace korvane::menu {

kv::Button& button(kv::Engine& e, kv::GameObject* parent, ButtonDesc d) {
    kv::GameObject& o = ui::node(e, {.parent = parent, .name = d.name, .anchor = d.anchor, .size = d.size,
                                     .offset = d.position});
    ui::image(o, d.color);
    auto& b = o.addComponent<kv::Button>();
    b.pressedColor = {0.7f, 0.7f, 0.7f, 1};
    b.disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
    // The caption must be the first child made, since comingButton looks for it at index 0.
    ui::label(e, {.parent = &o, .name = "Caption", .text = d.caption, .fontSize = d.fontSize, .anchor = {0.5f, 0.5f},
                  .size = d.size - glm::vec2(12, 4)});
    // Tested before the next line moves the click's contents away. A button without a click is
    // shown in its disabled colour and cannot be pressed.
    b.interactable = bool(d.onClick);
    if (d.onClick) b.bind(std::move(d.onClick.name), std::move(d.onClick.call));
    auto& click = o.addComponent<clickSound>();
    click.clickButton = gameClips().clip(clips::CLICK);
    click.groupEffect = &gameMixer().effects();
    return b;
}

// Overrides any colour and click the caller passed, so button() makes it not interactable, then
// lifts the caption by 10 to make room for SOON.
kv::Button& comingButton(kv::Engine& e, kv::GameObject* parent, ButtonDesc d) {
    d.color = kComing;
    d.onClick = {};
    // Copied now because d is moved into button() on the next line and the SOON label still needs
    // the width.
    const glm::vec2 size = d.size;
    kv::Button& b = button(e, parent, std::move(d));
    if (kv::GameObject* caption = b.gameObject().child(0)) {
        caption->getComponent<kv::UiRect>()->anchoredPosition.y = 10;
        caption->getComponent<kv::Text>()->color = kDim;
    }
    ui::label(e, {.parent = &b.gameObject(), .name = "Soon", .text = "SOON", .fontSize = kSmallText,
                  .anchor = {0.5f, 0}, .size = {size.x, 26}, .offset = {0, 16}, .align = kv::TextAlign::MiddleCenter,
                  .color = ui::kAccent});
    return b;
}

kv::GameObject& panel(kv::Engine& e, kv::GameObject* parent, PanelDesc d) {
    kv::GameObject& o = ui::node(e, {.parent = parent, .name = d.name, .anchor = d.anchor, .size = d.size,
                                     .offset = d.position});
    ui::image(o, d.color);
    return o;
}

kv::GameObject& dialog(kv::Engine& e, kv::GameObject* parent, DialogDesc d) {
    kv::GameObject& shade = ui::fill(e, parent, d.name);
    ui::image(shade, {0, 0, 0, 0.6f});
    // The box carries the message, so the buttons after it draw on top of it.
    kv::GameObject& box = panel(e, &shade, {.name = "Message", .size = d.size, .color = kCardDark});
    // At the default 720x340 the text is 660x210 and starts 24 below the box's top, so it ends 106
    // above the bottom, just clear of the buttons' upper edge at 98.
    kv::Text& msg = ui::label(e, {.parent = &box, .name = "Text", .text = "", .fontSize = kBodyText,
                                  .anchor = {0.5f, 1}, .size = {d.size.x - 60, d.size.y - 130},
                                  .offset = {0, -(d.size.y - 130) * 0.5f - 24}});
    msg.bold = false;
    const float y = -d.size.y * 0.5f + 60;
    // A lone button is centred; a pair stands at -140 and 140, leaving 40 between them.
    kv::Button& first = button(e, &shade, {.name = "First", .caption = d.first, .size = {240, kThumbHeight},
                                           .position = {d.second.empty() ? 0.0f : -140.0f, y}, .color = ui::kCool,
                                           .onClick = std::move(d.firstClick)});
    backOn(shade, &first);
    kv::Button& second = button(e, &shade, {.name = "Second", .caption = d.second, .size = {240, kThumbHeight},
                                            .position = {140, y}, .color = ui::kGood, .onClick = std::move(d.secondClick)});
    // The second button is made even when unused and then switched off, so the child indices are
    // the same for every dialog.
    if (d.second.empty()) second.gameObject().setActive(false);
    return shade;
}

// Searches only inside the message box, so a button's caption is never returned by mistake. Gives
// null if the dialog has no child or the box no text.
kv::Text* dialogText(kv::GameObject& dialog) {
    kv::GameObject* box = dialog.child(0);
    return box ? box->getComponentInChildren<kv::Text>(true) : nullptr;
}

kv::GameObject& page(kv::Engine& e, kv::GameObject* parent, std::string name, bool startShown) {
    kv::GameObject& p = ui::fill(e, parent, std::move(name));
    p.getComponent<kv::UiRect>()->raycastTarget = false;
    p.addComponent<kv::Animator>();
    kv::GameObject& content = ui::fill(e, &p, "Content");
    content.getComponent<kv::UiRect>()->raycastTarget = false;
    auto& anim = p.addComponent<kv::ShowHideAnimation>();
    anim.hiddenScale = 0.94f;
    anim.duration = 0.2f;
    anim.startShown = startShown;
    kv::Ref<kv::GameObject> ref = content;
    anim.onAlpha = [ref](float a) {
        // Only the content goes off, and only at an alpha of exactly 0; the page object keeps its
        // Animator and can bring it back.
        if (auto* c = ref.get()) c->setActive(a > 0.0f);
    };
    return p;
}

// Works only on an object made by page(), whose child 0 is the content; the pointer is not
// checked.
kv::GameObject& pageContent(kv::GameObject& page) { return *page.child(0); }

kv::GameObject& fade(kv::Engine& e, kv::GameObject* parent, float duration) {
    kv::GameObject& f = ui::fill(e, parent, "Fade");
    // The cover never takes presses, not even while it is black.
    f.getComponent<kv::UiRect>()->raycastTarget = false;
    auto& img = ui::image(f, {0, 0, 0, 1});
    f.addComponent<kv::Animator>();
    auto& anim = f.addComponent<kv::FadeAnimation>();
    anim.duration = duration;
    kv::Ref<kv::Image> ref = img;
    anim.onAlpha = [ref](float a) {
        if (auto* i = ref.get()) i->color.a = a;
    };
    return f;
}

}  // namespace korvane::menu
