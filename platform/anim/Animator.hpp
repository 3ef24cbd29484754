#pragma once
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

    void setBool(std::string_view name, bool value);
    void setFloat(std::string_view name, float value);
    bool getBool(std::string_view name) const;    // false when absent; a float reads true when not 0
    float getFloat(std::string_view name) const;  // 0 when absent; a bool reads 0 or 1
    bool hasParameter(std::string_view name) const;
    const std::vector<Parameter>& parameters() const { return parameters_; }

    // Looks on `object` and then up its parents: a model part animates from the robot's animator.
    static Animator* findFor(const GameObject& object);

private:
    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;
    void set(std::string_view name, Type type, float value);

    std::vector<Parameter> parameters_;  // a handful per object, so a linear search wins
};

}  // namespace kv
