/*
 * Flattens the object's tree into lists of pointers paired with values, and later writes those
 * values back through the pointers. remember() has to run before restore(), and the listed objects
 * and components must still exist then, since the pointers are not checked. Children added in
 * between are left alone.
 */
#include "game/common/FirstState.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

void FirstState::remember() {
    name_ = gameObject().name;
    parts_.clear();
    labels_.clear();
    bars_.clear();
    take(gameObject());
}

void FirstState::take(kv::GameObject& o) {
    const kv::Transform& t = o.transform();
    parts_.push_back({&o, o.activeSelf(), t.localPosition(), t.localScale(), t.localRotation()});
    for (const auto& c : o.components()) {
        if (auto* text = dynamic_cast<kv::Text*>(c.get())) labels_.push_back({text, text->text});
        if (auto* image = dynamic_cast<kv::Image*>(c.get())) bars_.push_back({image, image->color, image->fillAmount});
    }
    for (kv::GameObject* child : o.children()) take(*child);
}

void FirstState::restore() {
    gameObject().name = name_;
    for (const Part& p : parts_) {
        kv::Transform& t = p.object->transform();
        t.setLocalPosition(p.position);
        t.setLocalRotation(p.rotation);
        t.setLocalScale(p.scale);
        // The root's active state is left alone, so restoring does not itself switch the clone on
        // or off.
        if (p.object != &gameObject()) p.object->setActive(p.active);
    }
    for (const Label& l : labels_) l.text->text = l.value;
    for (const Bar& b : bars_) {
        b.image->color = b.color;
        b.image->fillAmount = b.fill;
    }
}

}  // namespace korvane
