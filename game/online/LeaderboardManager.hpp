#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/common/ChildSlots.hpp"
#include "game/online/ServerProtocol.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/ScrollList.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class Create_Account;
class characterDisplay;

// A row of the ranking, and the medals inside its Medals child (ranks 1, 2 and 3).
KORVANE_CHILD_SLOTS(LeaderboardRowSlot, Background, Rank, Name, Distance, Medals)
KORVANE_CHILD_SLOTS(SpinnerSlot, Wheel, Caption)
KORVANE_CHILD_SLOTS(BadgeSlot, Icon, Label)

// The leaderboard screen of the menu: polls the ranking every 2 s of real time, draws it, uploads
// the player's best distance and counters, and freezes the menu while the server cannot be reached.
class LeaderboardManager : public kv::Component {
public:
    static constexpr glm::vec4 kOwnRow{0.2834194f, 0.3113208f, 0.3054946f, 1};
    static constexpr glm::vec4 kOnline{1, 0.9400504f, 0.4764151f, 1};
    static constexpr glm::vec4 kOffline{0.4811321f, 0.4811321f, 0.4811321f, 1};
    using RowTemplate = std::function<kv::GameObject&(kv::GameObject& parent, size_t index)>;

    std::string domain;  // empty: the online settings' domain, watched only when a server was given
    std::string URLBaseGet, URLBaseUpdate;
    std::vector<std::string> userData;
    int userCount = 0, listUserCount = 0;
    kv::Ref<kv::GameObject> LeaderboardPanel, LeaderboardsPanel;
    RowTemplate ListUsers;  // builds the row at an index, children as LeaderboardRowSlot, tagged ListUserLeaderboard
    std::vector<kv::Ref<kv::GameObject>> listUser;
    kv::Ref<kv::ScrollList> rowsScroll;  // on LeaderboardsPanel when the window scrolls: shows the player's row
    bool refreshList = false;
    kv::Ref<kv::GameObject> loadingImage, internetStatusUi, panelReconnecting, warningIcon;
    kv::Ref<kv::Text> needInternetText, NameUser, displayemail;
    kv::Ref<Create_Account> createaccount;
    kv::Ref<characterDisplay> charDis;
    bool paused = false;
    std::string inputWhereField;
    online::UpdateForm lastRead;  // what the last full upload read from the saved state
    bool polling = false;         // false: no server given, the screen stays offline and never freezes
    bool lastPollFailed = false;
    int polls = 0;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onApplicationQuit() override;

    void showLeaderboard();
    void hideLeaderboard();
    void refresh();
    void UpdateDistanceButton();

private:
    kv::Routine pollLoop();
    void pollResult(bool failed, const std::string& body);
    void drawRows();
};

}  // namespace korvane
