#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Selectable.hpp"

namespace kv {

// A choice among options: shows the chosen option; a click opens the list below it (above it
// when there is no room), a click on an item chooses it and closes the list, a click anywhere
// else just closes it. A change of value (from the list or from setValue) runs onValueChanged
// with the new index.
class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    std::vector<std::function<void(int)>> onValueChanged;
    // Adds a handler for a change of value and the name of the operation it calls.
    void bind(std::string operation, std::function<void(int)> fn) {
        boundOperations.push_back(std::move(operation));
        onValueChanged.push_back(std::move(fn));
    }
    float fontSize = 24;
    glm::vec4 boxColor{1};
    glm::vec4 textColor{0.1f, 0.1f, 0.12f, 1};
    glm::vec4 listColor{0.97f, 0.97f, 0.97f, 1};
    glm::vec4 chosenColor{0.80f, 0.88f, 1.0f, 1};

    int value() const;
    void setValue(int index);
    void setValueWithoutNotify(int index) { value_ = clampIndex(index); }
    std::string_view captionText() const;

    void show();
    void hide();
    bool isOpen() const { return open_; }
    // Screen rect of list item i when the dropdown itself sits at `own`.
    ScreenRect itemRect(const ScreenRect& own, int i) const;

    void onPointerClick(const PointerEvent& e) override;
    void paint(UiPainter& painter, const UiFrame& frame, glm::vec4 tint) override;
    void paintList(UiPainter& painter, const UiFrame& frame) const;

private:
    friend class UiSystem;
    int clampIndex(int i) const;
    int value_ = 0;
    bool open_ = false;
};

}  // namespace kv
