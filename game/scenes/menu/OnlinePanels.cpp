/*
 * Builds the online windows of the menu and hands their live parts to the components that run
 * them. Each builder makes the objects, binds the controls to methods of LeaderboardManager,
 * Create_Account or SetPlayername, and stores the labels and panels in that component's fields,
 * which are the only link between layout and behaviour. Ranking rows are not laid out up front: a
 * template is stored with the manager and makes one row per call. The builders leave their panels,
 * spinner and update button active, so the first hiding is not done here.
 */
#include "game/online/AnyUpdate.hpp"
#include "game/online/Create_Account.hpp"
#include "game/online/LeaderboardManager.hpp"
#include "game/online/SetPlayername.hpp"
#include "game/online/connectionStatus.hpp"
#include "game/scenes/menu/BackKey.hpp"
#include "game/scenes/menu/MenuParts.hpp"

namespace korvane::menu {

namespace {
// Sizes shared by the window, the rows and the scroll list. The list's height, its scroll settings
// and each row's offset all derive from rowHeight and visibleRows, so change them here and not at
// one of the uses.
struct BoardTuning {
    glm::vec2 window{820, 590};
    float rowHeight = 44;
    size_t visibleRows = 10;  // the rest are a scroll away
    glm::vec4 medals[3] = {{1.0f, 0.82f, 0.2f, 1}, {0.78f, 0.8f, 0.86f, 1}, {0.8f, 0.5f, 0.26f, 1}};
};

// Returns a maker of empty rows: the caller passes the parent and the row's zero-based place, and
// gets the row back to fill in. The tuning is captured by value because buildLeaderboardPanel's
// own copy is a local that is gone once the panel is built.
LeaderboardManager::RowTemplate rowTemplate(const BoardTuning& t) {
    return [t](kv::GameObject& parent, size_t index) -> kv::GameObject& {
        // Asked for at each call, so that the stored template holds no reference to the engine
        // passed to the builder.
        kv::Engine& e = kv::Engine::current();
        // Offsets run down from the parent's top edge to the row's centre: with 44 high rows,
        // index 0 sits at -22 and index 1 at -66. The row itself is 38 high, which leaves a gap of
        // 6 to the next.
        kv::GameObject& row = ui::node(e, {.parent = &parent, .name = "Row", .anchor = {0.5f, 1},
                                           .size = {740, t.rowHeight - 6},
                                           .offset = {0, -t.rowHeight * (float(index) + 0.5f)}});
        row.setTag(tags::ListUserLeaderboard);
        // The row's parts are named through slotName, which keeps the names tied to the
        // LeaderboardRowSlot values; a name typed by hand here could drift from them.
        ui::image(ui::node(e, {.parent = &row, .name = std::string(slotName(LeaderboardRowSlot::Background)),
                               .anchor = {0.5f, 0.5f}, .size = {740, t.rowHeight - 6}}),
                  kCard);
        ui::label(e, {.parent = &row, .name = std::string(slotName(LeaderboardRowSlot::Rank)), .text = "",
                      .fontSize = kBodyText, .anchor = {0, 0.5f}, .size = {70, 36}, .offset = {80, 0}});
        ui::label(e, {.parent = &row, .name = std::string(slotName(LeaderboardRowSlot::Name)), .text = "",
                      .fontSize = kBodyText, .anchor = {0, 0.5f}, .size = {380, 36}, .offset = {330, 0},
                      .align = kv::TextAlign::MiddleLeft})
            .bold = false;
        ui::label(e, {.parent = &row, .name = std::string(slotName(LeaderboardRowSlot::Distance)), .text = "",
                      .fontSize = kBodyText, .anchor = {1, 0.5f}, .size = {180, 36}, .offset = {-110, 0},
                      .align = kv::TextAlign::MiddleRight, .color = ui::kAccent});
        kv::GameObject& medals = ui::node(e, {.parent = &row, .name = std::string(slotName(LeaderboardRowSlot::Medals)),
                                              .anchor = {0, 0.5f}, .size = {28, 28}, .offset = {28, 0}});
        // One medal per colour, stacked on the same spot and all switched off. Their child order
        // follows the medals array, so child 0 is the first colour; reordering the array reorders
        // the children.
        for (const glm::vec4& colour : t.medals) {
            kv::GameObject& medal = ui::node(e, {.parent = &medals, .name = "Medal", .anchor = {0.5f, 0.5f},
                                                 .size = {28, 28}});
            ui::image(medal, colour);
            medal.setActive(false);
        }
        // With ten visible rows, index 9 starts shown and index 10 starts hidden, so rows past the
        // window do not show below it.
        row.setActive(index < t.visibleRows);  // until the list places it
        // The row can be made long after the menu was built, so whatever is waiting to awake does
        // so before the caller receives it.
        e.awakePending();
        return row;
    };
}

// Adapts a click handler to a text field's event. The typed text is dropped, so EnterName gets no
// argument from it and has to find the name by itself. The call is copied into the lambda, which
// therefore outlives the local binding.
TextBinding confirmOnEnter(SetPlayername& dialog) {
    ClickBinding b = KORVANE_BIND(dialog, EnterName);
    return {b.name, [call = b.call](const std::string&) { call(); }};
}

// The waiting sign in the middle of the window: a square wheel above its caption, both under one
// object so that they can be shown and hidden together. Nothing here turns the wheel.
kv::GameObject& spinner(kv::Engine& e, kv::GameObject& box) {
    kv::GameObject& s = ui::node(e, {.parent = &box, .name = "Loading", .anchor = {0.5f, 0.5f}, .size = {400, 120},
                                     .offset = {0, -10}});
    ui::image(ui::node(e, {.parent = &s, .name = std::string(slotName(SpinnerSlot::Wheel)), .anchor = {0.5f, 0.5f},
                           .size = {44, 44}, .offset = {0, 26}}),
              ui::kAccent);
    ui::label(e, {.parent = &s, .name = std::string(slotName(SpinnerSlot::Caption)), .text = "Wait a sec...",
                  .fontSize = kBodyText, .anchor = {0.5f, 0.5f}, .size = {400, 40}, .offset = {0, -30}});
    return s;
}

// The connection sign by the window's top right corner. Its colour and its text both start as
// offline, so it claims no connection before one has been reported; change the two together.
kv::GameObject& badge(kv::Engine& e, kv::GameObject& box) {
    kv::GameObject& b = ui::node(e, {.parent = &box, .name = "InternetStatus", .anchor = {1, 1}, .size = {170, 44},
                                     .offset = {-170, -40}});
    ui::image(ui::node(e, {.parent = &b, .name = std::string(slotName(BadgeSlot::Icon)), .anchor = {0, 0.5f},
                           .size = {22, 22}, .offset = {16, 0}}),
              LeaderboardManager::kOffline);
    ui::label(e, {.parent = &b, .name = std::string(slotName(BadgeSlot::Label)), .text = "Offline",
                  .fontSize = kBodyText, .anchor = {0, 0.5f}, .size = {130, 40}, .offset = {100, 0},
                  .align = kv::TextAlign::MiddleLeft});
    return b;
}
}  // namespace

// Wires the ranking to the caller's button and fills in the manager's fields. The manager's
// component must already exist, since the button and Close are bound to it directly.
void buildLeaderboardPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m, kv::Button& openButton) {
    const BoardTuning tune;
    LeaderboardManager& board = m.leaderboard;
    openButton.bind(KORVANE_BIND(board, showLeaderboard).name, KORVANE_BIND(board, showLeaderboard).call);
    openButton.interactable = true;
    // The warning lies over the whole open button, so its rectangle must not take the pointer, or
    // presses would stop at it and not reach the button beneath.
    board.warningIcon = ui::fill(e, &openButton.gameObject(), "Warning");
    if (auto* r = board.warningIcon->getComponent<kv::UiRect>()) r->raycastTarget = false;
    ui::image(ui::node(e, {.parent = board.warningIcon.get(), .name = "Dot", .anchor = {1, 1}, .size = {18, 18},
                           .offset = {-8, -8}}), ui::kBad);

    kv::GameObject& shade = ui::fill(e, root, "LeaderboardPanel");
    ui::image(shade, {0, 0, 0, 0.6f});
    kv::GameObject& box = panel(e, &shade, {.name = "LeaderboardBox", .size = tune.window, .position = {0, -20}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "RANKING", .fontSize = kTitleText, .anchor = {0.5f, 1},
                  .size = {500, 50}, .offset = {-90, -40}});
    board.internetStatusUi = badge(e, box);
    // Close is also what the back key uses while this window is up, so both ways out run
    // hideLeaderboard.
    backOn(shade, &button(e, &box, {.name = "Close", .caption = "X", .anchor = {1, 1}, .size = {kThumbHeight, kThumbHeight},
                                    .position = {-46, -46}, .color = ui::kBad,
                                    .onClick = KORVANE_BIND(board, hideLeaderboard)}));
    // The player's own line is a child of the box, not of the list, so it stays in place at the
    // bottom while the rows scroll.
    kv::GameObject& you = ui::node(e, {.parent = &box, .name = "You", .anchor = {0.5f, 0}, .size = {740, 40},
                                       .offset = {0, 28}});
    ui::label(e, {.parent = &you, .name = "Caption", .text = "YOU", .fontSize = kSmallText, .anchor = {0, 0.5f},
                  .size = {80, 36}, .offset = {50, 0}, .align = kv::TextAlign::MiddleLeft, .color = kDim});
    board.NameUser = ui::label(e, {.parent = &you, .name = "NameUser", .text = "", .fontSize = kBodyText,
                                   .anchor = {0, 0.5f}, .size = {300, 36}, .offset = {250, 0},
                                   .align = kv::TextAlign::MiddleLeft});
    board.displayemail = ui::label(e, {.parent = &you, .name = "Email", .text = "", .fontSize = kSmallText,
                                       .anchor = {1, 0.5f}, .size = {330, 36}, .offset = {-170, 0},
                                       .align = kv::TextAlign::MiddleRight, .color = kDim});
    board.displayemail->bold = false;
    board.needInternetText = ui::label(e, {.parent = &box, .name = "NeedInternet", .text = "", .fontSize = kSmallText,
                                           .anchor = {0.5f, 0}, .size = {740, 30}, .offset = {0, 60},
                                           .align = kv::TextAlign::MiddleCenter, .color = Create_Account::kRed});
    // Offsets place centres, so half the height is added to the 80 kept free for the title: ten
    // rows of 44 give 440, and the centre lands at -80 - 220 = -300. The list then ends 520 below
    // the top of the 590 high box, leaving 70 for the message and the player's line.
    kv::GameObject& list = ui::node(e, {.parent = &box, .name = "Rows", .anchor = {0.5f, 1},
                                        .size = {760, tune.rowHeight * float(tune.visibleRows)},
                                        .offset = {0, -80 - tune.rowHeight * float(tune.visibleRows) * 0.5f}});
    list.getComponent<kv::UiRect>()->raycastTarget = false;
    auto& scroll = list.addComponent<kv::ScrollList>();
    // These must equal the values the row template uses, or scrolling would step by a different
    // height than the rows are spaced by.
    scroll.rowHeight = tune.rowHeight;
    scroll.visibleRows = tune.visibleRows;
    // Same height and same vertical centre as the list, so the two stay level when the tuning
    // changes. At 392 it stands just outside the list, whose right edge is at 380.
    kv::GameObject& track = ui::node(e, {.parent = &box, .name = "ScrollTrack", .anchor = {0.5f, 1},
                                         .size = {6, tune.rowHeight * float(tune.visibleRows)},
                                         .offset = {392, -80 - tune.rowHeight * float(tune.visibleRows) * 0.5f}});
    ui::image(track, {1, 1, 1, 0.08f});
    kv::GameObject& thumb = ui::node(e, {.parent = &track, .name = "Thumb", .anchor = {0.5f, 1}, .size = {6, 40}});
    ui::image(thumb, ui::kAccent);
    scroll.thumb = thumb;
    board.rowsScroll = scroll;
    board.LeaderboardsPanel = list;
    // The template takes its own copy of the tuning, so this function's local may go.
    board.ListUsers = rowTemplate(tune);
    board.loadingImage = spinner(e, box);
    board.LeaderboardPanel = shade;
}

// Builds the dialog that asks for the ranking name and gives Create_Account its field, its
// messages and its panel. Typing, CREATE and LATER each reach a different method of that
// component.
void buildAccountPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    Create_Account& account = m.account;
    kv::GameObject& shade = ui::fill(e, root, "CreateAccount");
    ui::image(shade, {0, 0, 0, 0.6f});
    kv::GameObject& box = panel(e, &shade, {.name = "AccountBox", .size = {720, 440}, .position = {0, -10}});
    ui::label(e, {.parent = &box, .name = "Title", .text = "YOUR RUNNER NAME", .fontSize = kTitleText,
                  .anchor = {0.5f, 1}, .size = {680, 50}, .offset = {0, -44}});
    // This line only tells the player the rule. Editing it changes no check, and the field below
    // is built without a characterLimit of its own.
    ui::label(e, {.parent = &box, .name = "Rule", .text = "4 to 13 characters, shown on the world ranking",
                  .fontSize = kSmallText, .anchor = {0.5f, 1}, .size = {680, 30}, .offset = {0, -86},
                  .align = kv::TextAlign::MiddleCenter, .color = kDim})
        .bold = false;
    account.diplayEmail = ui::label(e, {.parent = &box, .name = "Email", .text = "", .fontSize = kSmallText,
                                        .anchor = {0.5f, 1}, .size = {680, 30}, .offset = {0, -120},
                                        .align = kv::TextAlign::MiddleCenter, .color = kDim});
    // Unlike the name card's field, this one passes the typed text on, since nameTyped is bound
    // directly as the text event.
    account.inputFieldUsername = ui::textField(e, {.parent = &box, .name = "Username", .placeholder = "name",
                                                   .fontSize = 28, .anchor = {0.5f, 0.5f}, .size = {460, kThumbHeight},
                                                   .offset = {0, 18}, .onEndEdit = KORVANE_BIND(account, nameTyped)});
    account.notifRed = ui::label(e, {.parent = &box, .name = "Result", .text = "", .fontSize = kBodyText,
                                     .anchor = {0.5f, 0.5f}, .size = {680, 36}, .offset = {0, -46},
                                     .align = kv::TextAlign::MiddleCenter, .color = Create_Account::kRed});
    account.notifConnection = ui::label(e, {.parent = &box, .name = "Connection", .text = "", .fontSize = kSmallText,
                                            .anchor = {0.5f, 0}, .size = {680, 30}, .offset = {0, 128},
                                            .align = kv::TextAlign::MiddleCenter, .color = Create_Account::kHint});
    account.notifConnection->bold = false;
    // The field receives the button's object and not the Button component, so the component can
    // act on the whole control, caption included.
    account.buttonCreeate = button(e, &box, {.name = "Create", .caption = "CREATE", .anchor = {0.5f, 0},
                                             .size = {240, kThumbHeight}, .position = {140, 60}, .color = ui::kGood,
                                             .onClick = KORVANE_BIND(account, createButton)})
                                .gameObject();
    // The back key takes the same way out as LATER, so leaving the dialog by key never counts as
    // creating an account.
    backOn(shade, &button(e, &box, {.name = "Later", .caption = "LATER", .anchor = {0.5f, 0}, .size = {240, kThumbHeight},
                                    .position = {-140, 60}, .color = ui::kCool, .onClick = KORVANE_BIND(account, later)}));
    account.panelCreateUser = shade;
}

// The local name: entered on the home screen's name card while the player has none.
void buildNameEntry(kv::Engine& e, kv::GameObject& card) {
    // The component lives on the card itself, so it comes and goes with the card. Finishing the
    // text and pressing OK both lead to EnterName, which must therefore cope with being reached by
    // either way.
    auto& dialog = card.addComponent<SetPlayername>();
    dialog.PlayerName = ui::textField(e, {.parent = &card, .name = "PlayerNameInput", .placeholder = "your name",
                                          .fontSize = 24, .anchor = {0, 0}, .size = {190, 76}, .offset = {105, 46},
                                          .characterLimit = 16, .onEndEdit = confirmOnEnter(dialog)});
    dialog.CreateButton = button(e, &card, {.name = "CreateButton", .caption = "OK", .anchor = {1, 0}, .size = {80, 76},
                                            .position = {-50, 46}, .color = ui::kGood,
                                            .onClick = KORVANE_BIND(dialog, EnterName), .fontSize = 24});
}

void buildOnlineWatch(kv::Engine& e, kv::GameObject* root, MenuComponents& m) {
    kv::GameObject& panel = ui::fill(e, root, "Reconnecting");
    ui::image(panel, {0, 0, 0, 0.75f});
    ui::label(e, {.parent = &panel, .name = "Text", .text = "Reconnecting ...", .fontSize = kTitleText,
                  .anchor = {0.5f, 0.5f}, .size = {900, 60}, .offset = {0, 20}});
    ui::label(e, {.parent = &panel, .name = "Hint",
                  .text = "The ranking server does not answer; the game waits for it.", .fontSize = kBodyText,
                  .anchor = {0.5f, 0.5f}, .size = {900, 40}, .offset = {0, -40}, .align = kv::TextAlign::MiddleCenter,
                  .color = kDim})
        .bold = false;
    backOn(panel, nullptr);  // it waits for the server; nothing behind it may close meanwhile
    m.leaderboard.panelReconnecting = panel;
    // The ranking gets the account component and not its panel, so this line does not depend on
    // buildAccountPanel having run first.
    m.leaderboard.createaccount = m.account;

    kv::GameObject& updateButton = button(e, root, {.name = "UpdateButton", .caption = "UPDATE AVAILABLE",
                                                    .anchor = {0, 0}, .size = {300, kThumbHeight}, .position = {190, 60},
                                                    .color = ui::kAccent})
                                       .gameObject();
    // Both watchers sit on the leaderboard's object and not on the panel or the button they
    // concern, so hiding those does not take the watchers down with them.
    auto& notice = m.leaderboard.gameObject().addComponent<AnyUpdate>();
    notice.updateButton = updateButton;
    m.leaderboard.gameObject().addComponent<connectionStatus>();
}

}  // namespace korvane::menu
