#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"

namespace kv {

// An object's animation state: named bool and float parameters. The game only ever drives
// animation through these; the procedural animations on the object and its parts read them, and
// so can the renderer and tests. Setting a name that does not exist yet adds it.
class Animator : public Component {
public:
    enum class Type { Bool, Float };
    struct Parameter {
        std::string name;
        Type type;
        float value;
    };

    // What a reader that asks for the same name every frame keeps between frames. Parameters are
    // only ever added, so a place once found stays right while it still holds that name, and a
    // name once missed stays missing until the animator has more parameters.
    class Lookup {
        friend class Animator;
        uint64_t animator_ = 0;  // the serial of the animator it was looked up in; 0: never
        size_t known_ = 0;       // how many parameters it had then
        size_t index_ = 0;       // the place found, or known_ when missed
        std::string missed_;
    };

    Animator();

    void setBool(std::string_view name, bool value);
    // The same, for a writer that sets the name every frame: `lookup` keeps where it was found.
    void setBool(std::string_view name, bool value, Lookup& lookup);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;    // false when absent; a float reads true when not 0
    bool getBool(std::string_view name, Lookup& lookup) const;
    float getFloat(std::string_view name) const;  // 0 when absent; a bool reads 0 or 1
    bool hasParameter(std::string_view name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }

    // Looks on `object` and then up its parents: a model part animates from the robot's animator.
    static Animator* findFor(const GameObject& object);
    // How many animators were ever made: a search that found none stays right while this holds.
    static uint64_t made();

private:
    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;
    bool lookUp(std::string_view name, Lookup& lookup) const;
    void set(std::string_view name, Type type, float value);

    std::vector<Parameter> parameters_;  // a handful per object, so a linear search wins
    uint64_t serial_;                    // never reused, unlike an address
};

inline bool Animator::getBool(std::string_view name, Lookup& l) const {
    if (l.animator_ == serial_ && l.known_ == parameters_.size()) {
        if (l.index_ < l.known_) {
            const Parameter& p = parameters_[l.index_];
            if (p.name == name) return p.value != 0.0f;
        } else if (l.missed_ == name) {
            return false;
        }
    }
    return lookUp(name, l);
}

inline void Animator::setBool(std::string_view name, bool value, Lookup& l) {
    if (l.animator_ == serial_ && l.known_ == parameters_.size() && l.index_ < l.known_) {
        Parameter& p = parameters_[l.index_];
        if (p.name == name) {
            p.type = Type::Bool;
            p.value = value ? 1.0f : 0.0f;
            return;
        }
    }
    setBool(name, value);
    lookUp(name, l);
}

}  // namespace kv
