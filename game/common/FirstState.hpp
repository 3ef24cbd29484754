#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.hpp"

namespace kv {
class GameObject;
class Image;
class Text;
}  // namespace kv

namespace korvane {

// How a pooled clone's tree looked when it was built: which parts were shown, where they sat,
// what their labels said and how full their bars were. A clone whose users change those (the
// notices show an icon, write a distance, move down the strip) is put back by restore() before
// its next life, so it starts as a freshly built one would. Added to the root once it is built.
class FirstState : public kv::Component {
public:
    void remember();  // takes the tree as it is now
    void restore();   // puts it back; allocates nothing once the labels have held their texts

private:
    struct Part {
        kv::GameObject* object;
        bool active;
        glm::vec3 position, scale;
        glm::quat rotation;
    };
    struct Label {
        kv::Text* text;
        std::string value;
    };
    struct Bar {
        kv::Image* image;
        glm::vec4 color;
        float fill;
    };
    void take(kv::GameObject& o);

    std::string name_;
    std::vector<Part> parts_;
    std::vector<Label> labels_;
    std::vector<Bar> bars_;
};

}  // namespace korvane
