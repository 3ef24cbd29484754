#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Selectable.hpp"
#include "platform/ui/TextAlign.hpp"

namespace kv {

// A one-line text entry. Pressing it gives it the keyboard focus (and asks for the on-screen
// keyboard); while focused, typed text is added up to characterLimit characters (0: no limit),
// Backspace removes the last character, and Return, Escape or a press elsewhere ends the edit
// (onEndEdit). Every change of text runs onValueChanged. Limits count characters, not bytes.
class InputField : public Selectable {
public:
    int characterLimit = 0;
    std::string placeholder;
    float fontSize = 24;
    TextAlign alignment = TextAlign::MiddleLeft;
    glm::vec4 boxColor{1};
    glm::vec4 textColor{0.1f, 0.1f, 0.12f, 1};
    glm::vec4 placeholderColor{0.5f, 0.5f, 0.55f, 1};
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;
    // Adds a handler for the end of an edit and the name of the operation it calls.
    void bind(std::string operation, std::function<void(const std::string&)> fn) {
        boundOperations.push_back(std::move(operation));
        onEndEdit.push_back(std::move(fn));
    }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);

    bool isFocused() const { return focused_; }
    void focus();
    void endEdit();  // ends the edit: loses focus and runs onEndEdit

    // What the interface system feeds a focused field each frame.
    void insert(std::string_view utf8);
    void backspace();

    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;
    void onDisable() override;

private:
    friend class UiSystem;
    std::string limited(std::string s) const;
    void changed();

    std::string text_;
    bool focused_ = false;
};

}  // namespace kv
