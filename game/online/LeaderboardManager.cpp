#include "game/online/LeaderboardManager.hpp"

#include <optional>

#include "game/common/SceneRefs.hpp"
#include "game/meta/characterDisplay.hpp"
#include "game/online/Create_Account.hpp"
#include "game/online/ServerCalls.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Image.hpp"

namespace korvane {

namespace {
void setImageColor(kv::GameObject* o, glm::vec4 color) {
    if (auto* image = o ? o->getComponent<kv::Image>() : nullptr) image->color = color;
}
void setChildText(kv::GameObject* parent, size_t slot, std::string text) {
    if (kv::Text* t = childText(parent, slot)) t->text = std::move(text);
}
}  // namespace

// The name is put in its label here because start reads that label to decide whether to upload.
void LeaderboardManager::awake() {
    setText(NameUser, get(keys::USERNAME));
    inputWhereField = "username";
    hide(LeaderboardPanel);
    hide(panelReconnecting);
}

void LeaderboardManager::start() {
    // Taken before the default domain is filled in, since that would make an unconfigured game
    // look like one with a server.
    polling = !domain.empty() || online::OnlineSettings::current().serverGiven;
    if (domain.empty()) domain = online::OnlineSettings::current().domain;
    URLBaseGet = domain + std::string(online::kListEndpoint);
    URLBaseUpdate = domain + std::string(online::kUpdateEndpoint);
    if (polling) startRoutine(pollLoop());
    else pollResult(true, "");  // offline from the start, but nothing waits for a server that is not there
    paused = false;
    show(warningIcon, get(keys::PlayTutorial) > 1);
    if (polling && ((createaccount && createaccount->connection) || !textOf(NameUser).empty())) {
        UpdateDistanceButton();
        refresh();
    }
}

// The next request waits for the previous reply and then 2 s more, so this loop has one request
// open at a time.
kv::Routine LeaderboardManager::pollLoop() {
    for (;;) {
        const kv::HttpHandle reply = online::requestList(domain);
        co_await kv::completion(reply);
        pollResult(reply->result().failed, reply->result().body);
        // Real time is needed here: the freeze sets the time scale to 0, and a wait in game time
        // would then never end.
        co_await kv::realtime(2.0);
    }
}

void LeaderboardManager::pollResult(bool failed, const std::string& body) {
    ++polls;
    lastPollFailed = failed;
    // A failed reply's body is not used; the list is split from an empty string instead.
    userData = online::splitList(failed ? std::string() : body);
    userCount = int(userData.size());
    kv::GameObject* badge = internetStatusUi.get();
    if (failed) {
        // Create_Account reads this flag for its hint line and for its choice of complaint.
        if (createaccount) createaccount->connection = false;
        refreshList = false;
        setChildText(loadingImage.get(), size_t(SpinnerSlot::Caption), "No internet connection.");
        setImageColor(badge ? badge->child(size_t(BadgeSlot::Icon)) : nullptr, kOffline);
        setChildText(badge, size_t(BadgeSlot::Label), "Offline");
    } else {
        if (createaccount) createaccount->connection = true;
        drawRows();
        setChildText(badge, size_t(BadgeSlot::Label), "Online");
        setImageColor(badge ? badge->child(size_t(BadgeSlot::Icon)) : nullptr, kOnline);
    }
    setText(needInternetText, "");
    // Without a server given there is nothing to reconnect to: offline, but never frozen.
    const bool freeze = failed && polling;
    show(panelReconnecting, freeze);
    paused = freeze;
}

// The spinner is stopped first, so it also goes away when there is no table or row template to
// draw with.
void LeaderboardManager::drawRows() {
    hide(loadingImage);
    refreshList = false;
    const std::vector<online::ListRow> rows = online::listRows(userData);
    kv::GameObject* parent = LeaderboardsPanel.get();
    if (!parent || !ListUsers) return;
    const std::string own = get(keys::USERNAME);
    std::optional<size_t> ownRow;
    // Rows already drawn stay as they are; a longer list appends from the first record again.
    for (size_t i = 0; i < rows.size() && listUser.size() < rows.size(); ++i) {
        kv::GameObject& row = ListUsers(*parent, listUser.size());
        setChildText(&row, size_t(LeaderboardRowSlot::Rank), std::to_string(rows[i].rank));
        setChildText(&row, size_t(LeaderboardRowSlot::Name), rows[i].name);
        setChildText(&row, size_t(LeaderboardRowSlot::Distance), rows[i].distance + "m");
        if (rows[i].name == own) {
            setImageColor(row.child(size_t(LeaderboardRowSlot::Background)), kOwnRow);
            // The place in the table is kept, not the rank, because showRow takes a row's
            // position.
            ownRow = listUser.size();
        }
        // Medals are counted from 0: rank 2 switches on child 1, and rank 4 or beyond gets none.
        if (rows[i].rank <= 3)
            if (kv::GameObject* medals = row.child(size_t(LeaderboardRowSlot::Medals)))
                if (kv::GameObject* medal = medals->child(size_t(rows[i].rank - 1))) medal->setActive(true);
        listUser.push_back(row);
    }
    // A player far down the ranking finds their row without looking for it.
    if (ownRow && rowsScroll) rowsScroll->showRow(*ownRow);
}

void LeaderboardManager::refresh() {
    show(loadingImage);
    setChildText(loadingImage.get(), size_t(SpinnerSlot::Caption), "Wait a sec...");
    refreshList = true;
    for (kv::GameObject* o : kv::Engine::current().objects())
        if (!o->destroyed() && o->compareTag(tags::ListUserLeaderboard)) kv::destroy(*o);
    listUser.clear();
    // Without a server no list is on its way: the wait ends at once, as a failed poll ends it.
    if (!polling) pollResult(true, "");
}

// The form is kept in lastRead, from which showLeaderboard takes its counters.
void LeaderboardManager::UpdateDistanceButton() {
    lastRead = online::UpdateForm::fromSavedState();
    online::sendUpdate(domain, lastRead);
}

void LeaderboardManager::showLeaderboard() {
    show(LeaderboardPanel);
    refreshList = true;
    // Best distance, name and e-mail now; the counters as the last full upload read them.
    online::UpdateForm form = lastRead;
    const online::UpdateForm now = online::UpdateForm::fromSavedState();
    form.adddistance = now.adddistance;
    form.addusername = now.addusername;
    form.addemailplayer = now.addemailplayer;
    form.secret = now.secret;
    if (polling) online::sendUpdate(domain, form);
    refresh();
    set(keys::COUNT_RANK_BUTTON, get(keys::COUNT_RANK_BUTTON) + 1);
}

void LeaderboardManager::hideLeaderboard() {
    hide(LeaderboardPanel);
    hide(warningIcon);
}

void LeaderboardManager::update() {
    setText(NameUser, get(keys::USERNAME));
    setText(displayemail, get(keys::EMAIL));
    listUserCount = userCount;
    std::erase_if(listUser, [](const kv::Ref<kv::GameObject>& r) { return !r || r->destroyed(); });
    if (refreshList)
        if (kv::GameObject* wheel = loadingImage ? loadingImage->child(size_t(SpinnerSlot::Wheel)) : nullptr)
            wheel->transform().setLocalRotation(wheel->transform().localRotation() * glm::angleAxis(glm::radians(-3.0f), glm::vec3(0, 0, 1)));
    // The freeze is the menu's own: it lets go as soon as a poll succeeds.
    if (polling) {
        kv::Time::setTimeScale(paused ? 0.f : 1.f);
        kv::AudioListener::setVolume(paused ? 0.f : 1.f);
    }
    if (auto* display = charDis.get()) display->enabled = !paused;
}

void LeaderboardManager::fixedUpdate() {
    // The roster shows another robot after every choice; the one on the stand carries the tag.
    kv::GameObject* player = kv::findWithTag(tags::Player);
    charDis = player ? player->getComponent<characterDisplay>() : nullptr;
}

// A last full upload carries what was saved since the previous one; its reply is not awaited.
void LeaderboardManager::onApplicationQuit() {
    if (polling) UpdateDistanceButton();
}

}  // namespace korvane
