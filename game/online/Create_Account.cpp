/*
 * Decides whether to ask for a player name, checks its length and registers it with the server.
 * createButton starts sendAndWait, which sends the form and stores the name and e-mail only when
 * the server reports the account as created. The connection flag is set from outside by the
 * leaderboard's polls and chooses the hint line and the complaint shown. The notifRed text also
 * serves as state: "wait a sec..." marks a successful registration.
 */
#include "game/online/Create_Account.hpp"

#include "game/common/SceneRefs.hpp"
#include "game/online/ServerCalls.hpp"
#include "game/state/Keys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/net/Reachability.hpp"

namespace korvane {

// Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx. "Zoë"
// has 4 bytes but counts as 3, so it is too short.
size_t Create_Account::characterCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void Create_Account::start() {
    // This must be read before the next line fills in the default domain, after which an empty one
    // could no longer be told apart.
    watched = !domain.empty() || online::OnlineSettings::current().serverGiven;
    if (domain.empty()) domain = online::OnlineSettings::current().domain;
    URLBase = domain + std::string(online::kInsertEndpoint);
    setText(notifRed, "");
    const std::string name = get(keys::USERNAME);
    if (name.empty() && watched) {
        show(panelCreateUser);
    } else {
        nameplayer = name;
        hide(panelCreateUser);  // an offline game cannot register a name: it does not ask for one
    }
    getEmailplayer = get(keys::EMAIL);
    // The address the sign-in gave: what a new account stores as its e-mail.
    setText(diplayEmail, getEmailplayer);
}

void Create_Account::update() {
    kv::Text* line = notifConnection.get();
    if (!line) return;
    // A successful poll outweighs the reachability report: with connection set, the hint is shown
    // even if the system reports no network.
    if (kv::internetReachability() == kv::NetworkReachability::NotReachable && !connection) {
        if (line->text != "No internet connection.") line->text = "No internet connection.";
        line->color = kRed;
    } else if (connection) {
        static constexpr std::string_view hint = "Usernames can't be changed, make sure to pick what you want.";
        if (line->text != hint) line->text = hint;
        line->color = kHint;
    } else {
        if (line->text != "Connecting to server ...") line->text = "Connecting to server ...";
        line->color = kRed;
    }
}

void Create_Account::later() { hide(panelCreateUser); }

void Create_Account::createButton() {
    // A missing input field counts as an empty name, which fails the length check.
    const std::string name = inputFieldUsername ? inputFieldUsername->text() : std::string();
    const size_t n = characterCount(name);
    if (n >= 4 && n <= 13) {
        startRoutine(sendAndWait(name));
        // A second press after a success would register the same player twice.
        if (textOf(notifRed) == "wait a sec...")
            if (kv::GameObject* b = buttonCreeate.get()) {
                if (auto* button = b->getComponent<kv::Button>()) button->interactable = false;
                if (auto* click = b->getComponent<kv::AudioSource>()) click->enabled = false;
            }
    } else if (!connection) {
        setText(notifRed, "Need internet connection.");
    } else if (n < 4) {
        setText(notifRed, "requires more than 4 characters!");
    } else {
        setText(notifRed, "name is too long!");
    }
}

void Create_Account::nameTyped(const std::string&) {
    // The success text stays, because createButton tests for it.
    if (textOf(notifRed) != "wait a sec...") setText(notifRed, "");
}

// The name is taken by value, since the routine outlives the caller's local string while it waits
// for the reply.
kv::Routine Create_Account::sendAndWait(std::string name) {
    online::InsertForm form = online::newAccountForm(name);
    form.adduserid = inputUserID;
    form.adddistance = inputDisntance;
    form.adduserlogin = getUserLogin;
    form.addcountplaybutton = getCountPlayButton;
    form.addrestartbutton = getCountRestartButton;
    form.addcountchestbutton = getCountChestButton;
    form.addcountadschestbutton = getCountAdsChestButton;
    form.addcountrankbutton = getCountRankButton;
    form.addcountcomebackbutton = getCountComeback;
    form.addcountcomebackadsbutton = getCountComebackAds;
    form.addstayhomepage = getStayHomepage;
    form.addfinished = getFinished;
    const kv::HttpHandle reply = online::sendInsert(domain, form);
    co_await kv::completion(reply);
    // A failed request stores nothing and leaves the panel open, so the player can press again.
    if (reply->result().failed) {
        kv::Log::write("Offline");
        lastResult = "failed";
        co_return;
    }
    kv::Log::write("Connected");
    switch (online::insertOutcome(reply->result().body)) {
        case online::InsertOutcome::Created:
            lastResult = "created";
            setText(notifRed, "wait a sec...");
            hide(panelCreateUser);
            set(keys::USERNAME, name);
            nameplayer = name;
            set(keys::EMAIL, textOf(diplayEmail));
            break;
        case online::InsertOutcome::NameTaken:
            lastResult = "name taken";
            setText(notifRed, "name has taken!");
            break;
        case online::InsertOutcome::Other: lastResult = "other"; break;
    }
}

}  // namespace korvane
