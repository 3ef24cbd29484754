#pragma once
#include "game/meta/MetaPanels.hpp"
#include "game/online/Create_Account.hpp"
#include "game/online/LeaderboardManager.hpp"
#include "game/meta/SelectCharacter.hpp"
#include "game/meta/SettingsMenu.hpp"
#include "game/run/SavingData.hpp"
#include "game/scenes/menu/MenuKit.hpp"
#include "game/state/LoadingBarScript.hpp"
#include "game/state/SceneManagement.hpp"

namespace korvane::menu {

// The components of the menu object, which the pages' builders wire their controls to.
struct MenuComponents {
    SettingsMenu& pages;
    LoadingBarScript& loading;
    SceneManagement& scenes;
    SavingData& home;
    SelectCharacter& roster;
    MetaPanels& panels;  // the shop, the chests and the crown chest
    LeaderboardManager& leaderboard;
    Create_Account& account;
};

void buildCharacterPage(kv::Engine& e, kv::GameObject& page, MenuComponents& m);
void buildLevelPage(kv::Engine& e, kv::GameObject& page, MenuComponents& m);
void buildSettingsPanel(kv::Engine& e, kv::GameObject& page, MenuComponents& m);
void buildRatePrompt(kv::Engine& e, kv::GameObject* root);
void buildShopPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m);
void buildChestsPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m);
void buildCrownPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m);
// The ranking window opened by the given button, the account panel, the local name on the name
// card, and what watches the server (the reconnecting panel over everything, the update notice).
void buildLeaderboardPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m, kv::Button& openButton);
void buildAccountPanel(kv::Engine& e, kv::GameObject* root, MenuComponents& m);
void buildNameEntry(kv::Engine& e, kv::GameObject& card);
void buildOnlineWatch(kv::Engine& e, kv::GameObject* root, MenuComponents& m);
// The chests' countdowns: one object that outlives the scenes; a later copy removes itself.
void makeChestTimers(kv::Engine& e);

}  // namespace korvane::menu
