#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The community panel: the privacy policy and the community invite, opened with the desktop's
// opener. Both addresses are settings of the scene.
class ComunityAW : public kv::Component {
public:
    std::string PRIVACY_URL;
    std::string DISCORD_COMUNITY_URL;
    kv::Ref<kv::GameObject> PanelComunity;

    void start() override;
    void OpenPanelComunity();
    void BackButton();
    void buttonDiscord();
    void buttonPrivacy();
};

}  // namespace korvane
