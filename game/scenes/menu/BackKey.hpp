#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {
class Button;
}

namespace korvane::menu {

// What Escape (a pad's B) does on a layer of the menu: the press of one of its buttons, the
// one a player would take to leave it ("Back", "X", "CANCEL"), so the key does exactly what
// that button does. A layer without a button covers the menu (the loading screen) and the
// key does nothing while it shows.
class BackButton : public kv::Component {
public:
    kv::Ref<kv::Button> button;
};

// Makes the button the layer's way back, replacing an earlier one; null makes it a cover.
void backOn(kv::GameObject& layer, kv::Button* button);

// Escape on the menu: the topmost shown layer under root that has a way back, in drawing
// order, gets its button pressed. False when no layer is shown or the topmost is a cover.
bool pressBack(kv::GameObject& root);

}  // namespace korvane::menu
