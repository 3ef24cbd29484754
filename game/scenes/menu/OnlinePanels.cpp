#include "game/online/AnyUpdate.hpp"
#include "game/online/Create_Account.hpp"
#include "game/online/LeaderboardManager.hpp"
#include "game/online/SetPlayername.hpp"
#include "game/online/connectionStatus.hpp"
#include "game/scenes/menu/MenuParts.hpp"

namespace korvane::menu {

namespace {
struct BoardTuning {
    glm::vec2 window{820, 590};
    float rowHeight = 44;
    size_t visibleRows = 10;  // rows past these are drawn but not shown: the window has no scrolling yet
    glm::vec4 medals[3] = {{1.0f, 0.82f, 0.2f, 1}, {0.78f, 0.8f, 0.86f, 1}, {0.8f, 0.5f, 0.26f, 1}};
};

LeaderboardManager::RowTemplate rowTemplate(const BoardTuning& t) {
    return [t](kv::GameObject& parent, size_t index) -> kv::GameObject& {
        kv::Engine& e = kv::Engine::current();
        kv::GameObject& row = menu::node(e, &parent, "Row", {0.5f, 1}, {740, t.rowHeight - 6},
                                         {0, -t.rowHeight * (float(index) + 0.5f)});
        row.setTag(tags::ListUserLeaderboard);
        ui::image(menu::node(e, &row, std::string(slotName(LeaderboardRowSlot::Background)), {0.5f, 0.5f},
                             {740, t.rowHeight - 6}),
                  kCard);
        menu::label(e, &row, std::string(slotName(LeaderboardRowSlot::Rank)), "", kBodyText, {0, 0.5f}, {70, 36},
                    {80, 0});
        menu::label(e, &row, std::string(slotName(LeaderboardRowSlot::Name)), "", kBodyText, {0, 0.5f}, {380, 36},
                    {330, 0}, kv::TextAlign::MiddleLeft)
            .bold = false;
        menu::label(e, &row, std::string(slotName(LeaderboardRowSlot::Distance)), "", kBodyText, {1, 0.5f},
                    {180, 36}, {-110, 0}, kv::TextAlign::MiddleRight, ui::kAccent);
        kv::GameObject& medals = menu::node(e, &row, std::string(slotName(LeaderboardRowSlot::Medals)), {0, 0.5f},
                                            {28, 28}, {28, 0});
        for (const glm::vec4& colour : t.medals) {
            kv::GameObject& medal = menu::node(e, &medals, "Medal", {0.5f, 0.5f}, {28, 28});
            ui::image(medal, colour);
            medal.setActive(false);
        }
        row.setActive(index < t.visibleRows);
        e.awakePending();
        return row;
    };
}

TextBinding confirmOnEnter(SetPlayername& dialog) {
    ClickBinding b = KORVANE_BIND(dialog, EnterName);
    return {b.name, [call = b.call](const std::string&) { call(); }};
}

kv::GameObject& spinner(kv::Engine& e, kv::GameObject& box) {
    kv::GameObject& s = menu::node(e, &box, "Loading", {0.5f, 0.5f}, {400, 120}, {0, -10});
    ui::image(menu::node(e, &s, std::string(slotName(SpinnerSlot::Wheel)), {0.5f, 0.5f}, {44, 44}, {0, 26}),
              ui::kAccent);
    menu::label(e, &s, std::string(slotName(SpinnerSlot::Caption)), "Wait a sec...", kBodyText, {0.5f, 0.5f},
                {400, 40}, {0, -30});
    return s;
}

kv::GameObject& badge(kv::Engine& e, kv::GameObject& box) {
    kv::GameObject& b = menu::node(e, &box, "InternetStatus", {1, 1}, {170, 44}, {-170, -40});
    ui::image(menu::node(e, &b, std::string(slotName(BadgeSlot::Icon)), {0, 0.5f}, {22, 22}, {16, 0}),
              LeaderboardManager::kOffline);
    menu::label(e, &b, std::string(slotName(BadgeSlot::Label)), "Offline", kBodyText, {0, 0.5f}, {130, 40}, {100, 0},
                kv::TextAlign::MiddleLeft);
    return b;
}
}  // namespace

void buildLeaderboardPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m, kv::Button& openButton) {
    const BoardTuning tune;
    LeaderboardManager& board = m.leaderboard;
    openButton.bind(KORVANE_BIND(board, showLeaderboard).name, KORVANE_BIND(board, showLeaderboard).call);
    openButton.interactable = true;
    board.warningIcon = ui::fill(e, &openButton.gameObject(), "Warning");
    if (auto* r = board.warningIcon->getComponent<kv::UiRect>()) r->raycastTarget = false;
    ui::image(menu::node(e, board.warningIcon.get(), "Dot", {1, 1}, {18, 18}, {-8, -8}), ui::kBad);

    kv::GameObject& shade = ui::fill(e, root, "LeaderboardPanel");
    ui::image(shade, {0, 0, 0, 0.6f});
    kv::GameObject& box = panel(e, &shade, {.name = "LeaderboardBox", .size = tune.window, .position = {0, -20}});
    menu::label(e, &box, "Title", "RANKING", kTitleText, {0.5f, 1}, {500, 50}, {-90, -40});
    board.internetStatusUi = badge(e, box);
    button(e, &box, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {56, 56}, .position = {-44, -40},
                     .color = ui::kBad, .onClick = KORVANE_BIND(board, hideLeaderboard)});
    kv::GameObject& you = menu::node(e, &box, "You", {0.5f, 0}, {740, 40}, {0, 28});
    menu::label(e, &you, "Caption", "YOU", kSmallText, {0, 0.5f}, {80, 36}, {50, 0}, kv::TextAlign::MiddleLeft, kDim);
    board.NameUser = menu::label(e, &you, "NameUser", "", kBodyText, {0, 0.5f}, {300, 36}, {250, 0},
                                 kv::TextAlign::MiddleLeft);
    board.displayemail = menu::label(e, &you, "Email", "", kSmallText, {1, 0.5f}, {330, 36}, {-170, 0},
                                     kv::TextAlign::MiddleRight, kDim);
    board.displayemail->bold = false;
    board.needInternetText = menu::label(e, &box, "NeedInternet", "", kSmallText, {0.5f, 0}, {740, 30}, {0, 60},
                                         kv::TextAlign::MiddleCenter, Create_Account::kRed);
    kv::GameObject& list = menu::node(e, &box, "Rows", {0.5f, 1}, {760, tune.rowHeight * float(tune.visibleRows)},
                                      {0, -80 - tune.rowHeight * float(tune.visibleRows) * 0.5f});
    list.getComponent<kv::UiRect>()->raycastTarget = false;
    board.LeaderboardsPanel = list;
    board.ListUsers = rowTemplate(tune);
    board.loadingImage = spinner(e, box);
    board.LeaderboardPanel = shade;
}

void buildAccountPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    Create_Account& account = m.account;
    kv::GameObject& shade = ui::fill(e, root, "CreateAccount");
    ui::image(shade, {0, 0, 0, 0.6f});
    kv::GameObject& box = panel(e, &shade, {.name = "AccountBox", .size = {720, 440}, .position = {0, -10}});
    menu::label(e, &box, "Title", "YOUR RUNNER NAME", kTitleText, {0.5f, 1}, {680, 50}, {0, -44});
    menu::label(e, &box, "Rule", "4 to 13 characters, shown on the world ranking", kSmallText, {0.5f, 1}, {680, 30},
                {0, -86}, kv::TextAlign::MiddleCenter, kDim)
        .bold = false;
    account.diplayEmail = menu::label(e, &box, "Email", "", kSmallText, {0.5f, 1}, {680, 30}, {0, -120},
                                      kv::TextAlign::MiddleCenter, kDim);
    account.inputFieldUsername = ui::textField(e, {.parent = &box, .name = "Username", .placeholder = "name",
                                                   .fontSize = 28, .anchor = {0.5f, 0.5f}, .size = {460, 60},
                                                   .offset = {0, 10}, .onEndEdit = KORVANE_BIND(account, nameTyped)});
    account.notifRed = menu::label(e, &box, "Result", "", kBodyText, {0.5f, 0.5f}, {680, 36}, {0, -46},
                                   kv::TextAlign::MiddleCenter, Create_Account::kRed);
    account.notifConnection = menu::label(e, &box, "Connection", "", kSmallText, {0.5f, 0}, {680, 30}, {0, 128},
                                          kv::TextAlign::MiddleCenter, Create_Account::kHint);
    account.notifConnection->bold = false;
    account.buttonCreeate = button(e, &box, {.name = "Create", .caption = "CREATE", .anchor = {0.5f, 0},
                                             .size = {240, 72}, .position = {0, 60}, .color = ui::kGood,
                                             .onClick = KORVANE_BIND(account, createButton)})
                                .gameObject();
    account.panelCreateUser = shade;
}

// The local name: entered on the home screen's name card while the player has none.
void buildNameEntry(kv::Engine& e, kv::GameObject& card) {
    auto& dialog = card.addComponent<SetPlayername>();
    dialog.PlayerName = ui::textField(e, {.parent = &card, .name = "PlayerNameInput", .placeholder = "your name",
                                          .fontSize = 24, .anchor = {0, 0}, .size = {190, 40}, .offset = {105, 26},
                                          .characterLimit = 16, .onEndEdit = confirmOnEnter(dialog)});
    dialog.CreateButton = button(e, &card, {.name = "CreateButton", .caption = "OK", .anchor = {1, 0}, .size = {80, 40},
                                            .position = {-50, 26}, .color = ui::kGood,
                                            .onClick = KORVANE_BIND(dialog, EnterName), .fontSize = 24});
}

void buildOnlineWatch(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    kv::GameObject& panel = ui::fill(e, root, "Reconnecting");
    ui::image(panel, {0, 0, 0, 0.75f});
    menu::label(e, &panel, "Text", "Reconnecting ...", kTitleText, {0.5f, 0.5f}, {900, 60}, {0, 20});
    menu::label(e, &panel, "Hint", "The ranking server does not answer; the game waits for it.", kBodyText,
                {0.5f, 0.5f}, {900, 40}, {0, -40}, kv::TextAlign::MiddleCenter, kDim)
        .bold = false;
    m.leaderboard.panelReconnecting = panel;
    m.leaderboard.createaccount = m.account;

    kv::GameObject& updateButton = button(e, root, {.name = "UpdateButton", .caption = "UPDATE AVAILABLE",
                                                    .anchor = {0, 0}, .size = {300, 60}, .position = {190, 60},
                                                    .color = ui::kAccent})
                                       .gameObject();
    auto& notice = m.leaderboard.gameObject().addComponent<AnyUpdate>();
    notice.updateButton = updateButton;
    m.leaderboard.gameObject().addComponent<connectionStatus>();
}

}  // namespace korvane::menu
