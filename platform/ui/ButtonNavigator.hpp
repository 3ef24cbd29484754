#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace kv {

class Button;
class GameObject;

// Keyboard and controller navigation over the buttons under this object: the arrows (a pad's
// D-pad arrives as arrows) move the focus to the nearest button in that direction, Return or the
// pad's A presses it, Escape (the pad's B) runs onBack. Only buttons the pointer could reach are
// offered: shown, interactable and not covered by a dialog or a loading screen. The focused
// button wears a frame; nothing is focused until a key is used, so the mouse sees no frame.
class ButtonNavigator : public Component {
public:
    std::function<void()> onBack;
    glm::vec4 frameColor{1.0f, 0.86f, 0.3f, 1.0f};

    void update() override;
    Button* focused() const { return focused_.get(); }
    void focus(Button* b);

private:
    void collect();
    void move(glm::vec2 direction);
    bool reachable(Button& b) const;
    void placeFrame();

    std::vector<Button*> candidates_;
    Ref<Button> focused_;
    Ref<GameObject> frame_;
};

}  // namespace kv
