#include "game/scenes/UiKit.hpp"

#include "platform/ui/Canvas.hpp"

namespace korvane::ui {

kv::GameObject& canvas(kv::Engine& e, std::string name, int sortOrder) {
    kv::GameObject& c = e.create(std::move(name));
    c.addComponent<kv::Canvas>().sortOrder = sortOrder;
    return c;
}

kv::GameObject& node(kv::Engine& e, kv::GameObject* parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                     glm::vec2 position, glm::vec2 pivot) {
    kv::GameObject& o = e.create(std::move(name), parent);
    auto& r = o.addComponent<kv::UiRect>();
    r.place(anchor, size, position);
    r.pivot = pivot;
    return o;
}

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

kv::Text& label(kv::Engine& e, kv::GameObject* parent, std::string name, std::string text, float size,
                glm::vec2 anchor, glm::vec2 box, glm::vec2 position, kv::TextAlign align, glm::vec4 color) {
    kv::GameObject& o = node(e, parent, std::move(name), anchor, box, position);
    auto& t = o.addComponent<kv::Text>(std::move(text), size);
    t.alignment = align;
    t.color = color;
    t.bold = size >= 28;
    t.shadow = true;
    return t;
}

kv::Button& button(kv::Engine& e, kv::GameObject* parent, std::string name, std::string caption, glm::vec2 anchor,
                   glm::vec2 size, glm::vec2 position, glm::vec4 color, std::string operation,
                   std::function<void()> action, float fontSize) {
    kv::GameObject& o = node(e, parent, std::move(name), anchor, size, position);
    image(o, color);
    auto& b = o.addComponent<kv::Button>();
    if (action) b.bind(std::move(operation), std::move(action));
    label(e, &o, "Caption", std::move(caption), fontSize, {0.5f, 0.5f}, size);
    return b;
}

}  // namespace korvane::ui
