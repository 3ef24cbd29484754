#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

// The account panel of the menu: registers the leaderboard name once. The name cannot be changed
// afterwards, so the panel never shows again once the server took one.
class Create_Account : public kv::Component {
public:
    static constexpr glm::vec4 kRed{0.8784314f, 0.2862745f, 0.2862745f, 1};
    static constexpr glm::vec4 kHint{1, 1, 1, 0.5f};

    std::string domain;  // empty: the online settings' domain
    std::string URLBase;
    kv::Ref<kv::InputField> inputFieldUsername;
    kv::Ref<kv::GameObject> panelCreateUser, buttonCreeate;
    kv::Ref<kv::Text> notifRed, notifConnection, diplayEmail;
    bool connection = false;  // written by the leaderboard screen at each poll
    std::string nameplayer, getEmailplayer;
    int inputUserID = 0, inputDisntance = 0, getUserLogin = 0, getCountPlayButton = 0, getCountRestartButton = 0,
        getCountChestButton = 0, getCountAdsChestButton = 0, getCountRankButton = 0, getCountComeback = 0,
        getCountComebackAds = 0, getStayHomepage = 0, getFinished = 0;
    std::string lastResult;  // the last insert's outcome, for the dump: "", "created", "name taken", "failed", "other"

    void start() override;
    void update() override;
    void createButton();
    // Not now: the panel asks again at the next menu start, and the menu is free meanwhile (a
    // player offline, or one who would rather just run, is never shut out of the game).
    void later();
    // Typing again clears an old complaint, so the line speaks of the name now in the field.
    void nameTyped(const std::string& name);
    bool watched = false;  // false: no server given, the panel never opens by itself

    // The name rule: 4 to 13 characters, counted as characters, not bytes.
    static size_t characterCount(const std::string& s);

private:
    kv::Routine sendAndWait(std::string name);
};

}  // namespace korvane
