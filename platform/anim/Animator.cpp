/*
 * Keeps an object's animation parameters in a flat list that setters overwrite or append to and
 * getters scan by name. Repeated readers go through lookUp, which records serial, parameter count
 * and place, so the inline overloads skip the scan while these still match.
 */
#include "platform/anim/Animator.hpp"

#include "platform/core/GameObject.hpp"

namespace kv {

namespace {
// Incremented before use, so the first animator gets 1 and 0 stays free for a Lookup never filled.
uint64_t lastSerial = 0;
}

Animator::Animator() : serial_(++lastSerial) {}

uint64_t Animator::made() { return lastSerial; }

Animator::Parameter* Animator::find(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::set(std::string_view name, Type type, float value) {
    if (Parameter* p = find(name)) {
        // The latest setter decides the type; the place is unchanged, so kept indices stay right.
        p->type = type;
        p->value = value;
        return;
    }
    parameters_.push_back({std::string(name), type, value});
}

void Animator::setBool(std::string_view name, bool value) { set(name, Type::Bool, value ? 1.0f : 0.0f); }
void Animator::setFloat(std::string_view name, float value) { set(name, Type::Float, value); }

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->value != 0.0f;
}

bool Animator::lookUp(std::string_view name, Lookup& l) const {
    const size_t n = parameters_.size();
    l.animator_ = serial_;
    l.known_ = n;
    // Assumes a miss: with 3 parameters index_ is 3, not below known_; a hit at place 1 makes it
    // 1.
    l.index_ = n;
    l.missed_.clear();
    for (size_t i = 0; i < n; ++i)
        if (parameters_[i].name == name) {
            l.index_ = i;
            return parameters_[i].value != 0.0f;
        }
    l.missed_.assign(name);
    return false;
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = find(name);
    return p ? p->value : 0.0f;
}

bool Animator::hasParameter(std::string_view name) const { return find(name) != nullptr; }

Animator* Animator::findFor(const GameObject& object) {
    // Starts at the object itself, so the nearest animator wins over one further up.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* a = o->getComponent<Animator>()) return a;
    return nullptr;
}

}  // namespace kv
