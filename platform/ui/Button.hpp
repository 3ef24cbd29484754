#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Selectable.hpp"

namespace kv {

// A pressable control. A click (down and up over it) runs onClick while it is interactable.
class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;

    // Adds a handler and the name of the operation it calls.
    void bind(std::string operation, std::function<void()> fn) {
        boundOperations.push_back(std::move(operation));
        onClick.push_back(std::move(fn));
    }

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace kv
