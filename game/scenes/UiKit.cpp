/*
 * Builds interface objects from descriptions. The label and the controls are placed through one
 * shared helper that creates the object and its rectangle, then get their own component, its
 * settings and, for controls, the binding. Strings and bindings are moved out of the description,
 * so each is used up once. Most builders return the component, so the caller can go on adjusting
 * it.
 */
#include "game/scenes/UiKit.hpp"

#include "game/audio/GameClips.hpp"
#include "game/common/GameMixer.hpp"
#include "game/meta/clickSound.hpp"
#include "platform/ui/Canvas.hpp"

namespace korvane::ui {

kv::GameObject& canvas(kv::Engine& e, std::string name, int sortOrder) {
    kv::GameObject& c = e.create(std::move(name));
    c.addComponent<kv::Canvas>().sortOrder = sortOrder;
    return c;
}

kv::GameObject& node(kv::Engine& e, NodeDesc d) {
    kv::GameObject& o = e.create(std::move(d.name), d.parent);
    auto& r = o.addComponent<kv::UiRect>();
    r.place(d.anchor, d.size, d.offset);
    r.pivot = d.pivot;
    return o;
}

namespace {
// Every description places its object the same way.
template <class Desc>
kv::GameObject& placed(kv::Engine& e, Desc& d) {
    // The pivot is not passed on, so these objects keep the centre pivot; another pivot needs a
    // direct call to the node builder.
    return node(e, {.parent = d.parent, .name = std::move(d.name), .anchor = d.anchor, .size = d.size, .offset = d.offset});
}
template <class Control, class... Args>
void bindTo(Control& control, Binding<Args...>& binding) {
    // An empty binding leaves the control unbound.
    if (binding) control.bind(std::move(binding.name), std::move(binding.call));
}
}  // namespace

kv::GameObject& fill(kv::Engine& e, kv::GameObject* parent, std::string name) {
    kv::GameObject& o = e.create(std::move(name), parent);
    o.addComponent<kv::UiRect>().stretch();
    return o;
}

kv::Image& image(kv::GameObject& o, glm::vec4 color) {
    auto& img = o.addComponent<kv::Image>();
    img.color = color;
    return img;
}

kv::Text& label(kv::Engine& e, LabelDesc d) {
    kv::GameObject& o = placed(e, d);
    auto& t = o.addComponent<kv::Text>(std::move(d.text), d.fontSize);
    t.alignment = d.align;
    t.color = d.color;
    t.bold = d.fontSize >= 28;
    t.shadow = true;
    return t;
}

kv::Button& button(kv::Engine& e, ButtonDesc d) {
    kv::GameObject& o = placed(e, d);
    image(o, d.color);
    auto& b = o.addComponent<kv::Button>();
    // This has to be read before the binding call, which moves the name and the callback out of
    // the description.
    b.interactable = bool(d.onClick);
    bindTo(b, d.onClick);
    // The caption takes the button's size and the default centre anchor, so it covers the whole
    // face.
    label(e, {.parent = &o, .name = "Caption", .text = std::move(d.caption), .fontSize = d.fontSize, .size = d.size});
    // The sound is added here so that each button made by this builder clicks through the effects
    // group without its caller asking.
    auto& click = o.addComponent<clickSound>();
    click.clickButton = gameClips().clip(clips::CLICK);
    click.groupEffect = &gameMixer().effects();
    return b;
}

kv::Slider& slider(kv::Engine& e, SliderDesc d) {
    kv::GameObject& o = placed(e, d);
    auto& s = o.addComponent<kv::Slider>();
    s.minValue = d.minValue;
    s.maxValue = d.maxValue;
    s.setValueWithoutNotify(d.value);
    bindTo(s, d.onValueChanged);
    return s;
}

kv::Dropdown& dropdown(kv::Engine& e, DropdownDesc d) {
    kv::GameObject& o = placed(e, d);
    auto& dd = o.addComponent<kv::Dropdown>();
    dd.options = std::move(d.options);
    dd.fontSize = d.fontSize;
    // Set silently and before the binding, so building the list does not report a choice to the
    // game.
    dd.setValueWithoutNotify(d.value);
    bindTo(dd, d.onValueChanged);
    return dd;
}

kv::InputField& textField(kv::Engine& e, TextFieldDesc d) {
    kv::GameObject& o = placed(e, d);
    auto& f = o.addComponent<kv::InputField>();
    f.placeholder = std::move(d.placeholder);
    f.fontSize = d.fontSize;
    f.characterLimit = d.characterLimit;
    bindTo(f, d.onEndEdit);
    return f;
}

}  // namespace korvane::ui
