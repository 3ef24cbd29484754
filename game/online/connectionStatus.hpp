#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace korvane {

// The connection probe: asks the probe address once a minute of game time and only writes the
// answer to the diagnostic log. It changes nothing on screen.
class connectionStatus : public kv::Component {
public:
    std::string address;  // empty: the probe address of the online settings
    bool online = true;
    float period = 60.f;
    std::string lastResult = "none";  // "Connected" or "Offline" once it has asked

    void start() override;

private:
    kv::Routine probeLoop();
};

}  // namespace korvane
