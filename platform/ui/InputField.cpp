/*
 * Holds one line of UTF-8 text and runs handlers when it changes or an edit ends. setText, insert
 * and backspace store the new text before calling changed(), so handlers see the final value;
 * setTextWithoutNotify skips that call. Focus goes through the current UiSystem when there is one,
 * and endEdit reports back to it before running its handlers. Painting draws the text or
 * placeholder, then a caret while focused.
 */
#include "platform/ui/InputField.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiPainter.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace kv {

namespace {
constexpr float kPadding = 10;
}

std::string InputField::limited(std::string s) const {
    // The limit counts characters but resize takes bytes, so codepointPrefix converts between
    // them.
    if (characterLimit > 0) s.resize(codepointPrefix(s, size_t(characterLimit)));
    return s;
}

void InputField::changed() {
    // Copied so that a handler may change the handler list during the loop.
    auto handlers = onValueChanged;
    for (auto& fn : handlers)
        if (fn) fn(text_);
}

void InputField::setText(std::string text) {
    text = limited(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void InputField::setTextWithoutNotify(std::string text) { text_ = limited(std::move(text)); }

void InputField::focus() {
    if (focused_ || !isInteractable()) return;
    if (auto* ui = UiSystem::current()) ui->focus(this);
    else focused_ = true;
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before anything is called, so a nested endEdit, say from a handler that disables the
    // field, returns at once and onEndEdit runs once per edit.
    focused_ = false;
    if (auto* ui = UiSystem::current()) ui->fieldLeft(*this);
    auto handlers = onEndEdit;
    for (auto& fn : handlers)
        if (fn) fn(text_);
}

void InputField::insert(std::string_view utf8) {
    std::string next = text_;
    size_t count = codepointCount(next);
    for (size_t i = 0; i < utf8.size();) {
        size_t at = i;
        // nextCodepoint moves i past one character, so the bytes from at to i are that character.
        // With a limit of 10 and 8 characters present, inserting 5 adds 2, and handlers run once
        // for the whole insert.
        uint32_t cp = nextCodepoint(utf8, i);
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters come as keys, not text
        if (characterLimit > 0 && count >= size_t(characterLimit)) break;
        next.append(utf8.substr(at, i - at));
        ++count;
    }
    if (next == text_) return;
    text_ = std::move(next);
    changed();
}

void InputField::backspace() {
    if (text_.empty()) return;
    popCodepoint(text_);
    changed();
}

void InputField::onDisable() { endEdit(); }

void InputField::paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) {
    ScreenRect r = frame.screen();
    float u = frame.unit();
    painter.rect(r, boxColor * tint);
    ScreenRect inner = {r.min + glm::vec2(kPadding * u, 0), r.max - glm::vec2(kPadding * u, 0)};
    TextStyle s;
    s.fontSize = fontSize * u;
    s.wrap = false;
    s.alignment = alignment;
    bool empty = text_.empty();
    s.color = (empty ? placeholderColor : textColor) * tint;
    painter.text(empty ? std::string_view(placeholder) : std::string_view(text_), inner, s);

    if (!focused_) return;
    // A caret after the text, blinking twice a second on real time so it blinks while paused.
    Engine* e = Engine::currentOrNull();
    double t = e ? e->time().unscaledTime : 0.0;
    if (std::fmod(t, 1.0) >= 0.5) return;
    float w = empty ? 0.0f : TextLayout::lineWidth(painter.font(), text_, s.fontSize, false);
    int h = horizontalOf(alignment);
    // Centred text reaches half its width past the centre: 80 pixels of text centred on 200 put
    // the caret at 240. Right-aligned text ends at the inner edge whatever its width.
    float x = h == 0 ? inner.min.x + w : h == 1 ? inner.center().x + w * 0.5f : inner.max.x;
    float lh = painter.font().lineHeight(s.fontSize, false);
    float cy = r.center().y;
    painter.rect({{x + 1, cy - lh * 0.5f}, {x + 1 + std::max(1.0f, 2 * u), cy + lh * 0.5f}}, textColor * tint);
}

}  // namespace kv
