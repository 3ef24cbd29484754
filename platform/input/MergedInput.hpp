#pragma once
#include <memory>
#include <vector>

#include "platform/input/InputBackend.hpp"

namespace kv {

// Two backends as one: a scripted run in a real window still hears the window's own events.
class MergedInput : public InputBackend {
public:
    MergedInput(std::unique_ptr<InputBackend> first, std::unique_ptr<InputBackend> second)
        : first_(std::move(first)), second_(std::move(second)) {}
    void poll(std::vector<InputEvent>& out) override {
        first_->poll(out);
        second_->poll(out);
    }
    void setTextInput(bool active) override {
        first_->setTextInput(active);
        second_->setTextInput(active);
    }

private:
    std::unique_ptr<InputBackend> first_, second_;
};

}  // namespace kv
