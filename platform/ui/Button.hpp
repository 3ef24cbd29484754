#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Selectable.hpp"

namespace kv {

// A pressable control. A click (down and up over it) runs onClick while it is interactable.
// boundOperations names the game operations that onClick reaches ("ComeBack", "pauseGame"), so
// the command line can press a shown button by what it does.
class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    std::vector<std::string> boundOperations;

    // Adds a handler and the name of the operation it calls.
    void bind(std::string operation, std::function<void()> fn) {
        boundOperations.push_back(std::move(operation));
        onClick.push_back(std::move(fn));
    }
    bool boundTo(std::string_view operation) const;

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace kv
