#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class GameManager;

// The run's connection watch: polls the ranking every 2 s of real time only to learn whether the
// server answers, pauses the run while it does not, and offers a tap to go on once it does.
class connectionManager : public kv::Component {
public:
    std::string domain;  // empty: the online settings' domain, watched only when a server was given
    kv::Ref<kv::GameObject> panelReconnecting, TapContinueButton, gamePlayPanel;
    kv::Ref<kv::Text> status;
    kv::Ref<GameManager> gameManager;
    bool watching = false;
    bool lastPollFailed = false;
    int polls = 0;

    void start() override;
    void continueTap();

private:
    kv::Routine pollLoop();
};

}  // namespace korvane
