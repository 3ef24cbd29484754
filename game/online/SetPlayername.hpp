#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// The local name dialog: the name the menu greets the player with, not the leaderboard account.
class SetPlayername : public kv::Component {
public:
    kv::Ref<kv::InputField> PlayerName;
    kv::Ref<kv::Text> SetPlayerName;
    kv::Ref<kv::Button> CreateButton;

    void update() override;
    void EnterName();
};

}  // namespace korvane
