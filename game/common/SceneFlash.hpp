#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.hpp"

namespace korvane {

// While it is active, the whole lit scene takes on its colour: a lightning flash. Flashes that
// overlap share one brightening, and the scene's own ambient comes back when the last one goes.
class SceneFlash : public kv::Component {
public:
    glm::vec3 color{0.7f, 0.7f, 0.9f};

    void onEnable() override;
    void onDisable() override { end(); }
    void onDestroy() override { end(); }

private:
    void end();
    bool lit_ = false;
};

}  // namespace korvane
