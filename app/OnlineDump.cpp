/*
 * Writes the state of the online features as one nested JSON object named "online". The entry
 * point settles the traffic record, then looks up the online components in the engine, inactive
 * ones included, and hands the ranking and the account panel to helpers of their own. What a
 * component would report is left out when the engine has none, so a reader of the dump must expect
 * missing parts. Every object or array opened on the shared writer is closed again before the next
 * sibling begins.
 */
#include "app/OnlineDump.hpp"

#include <cstdlib>

#include "game/common/SceneRefs.hpp"
#include "game/online/AnyUpdate.hpp"
#include "game/online/Create_Account.hpp"
#include "game/online/LeaderboardManager.hpp"
#include "game/online/OnlineTraffic.hpp"
#include "game/online/connectionManager.hpp"
#include "game/online/connectionStatus.hpp"
#include "game/state/Keys.hpp"

namespace korvane {

namespace {
// Gives an empty string when the object, the child in that slot or its text component is absent,
// so callers can compare or print the result without checks of their own.
std::string childLabel(const kv::Ref<kv::GameObject>& o, size_t slot) {
    kv::GameObject* c = o ? o->child(slot) : nullptr;
    const kv::Text* t = c ? c->getComponent<kv::Text>() : nullptr;
    return t ? t->text : std::string();
}

void dumpBoard(Json& j, const LeaderboardManager& b) {
    j.beginObject("leaderboard");
    // Zero polls is tested first, so a board that has asked nothing yet reports "none" and not
    // "ok".
    j.field("polling", b.polling).field("polls", b.polls).field("lastPoll", b.polls == 0 ? "none" : b.lastPollFailed ? "failed" : "ok");
    j.field("windowShown", shown(b.LeaderboardPanel)).field("badge", childLabel(b.internetStatusUi, size_t(BadgeSlot::Label)));
    j.field("reconnectingShown", shown(b.panelReconnecting)).field("paused", b.paused);
    // A hidden spinner gives an empty string, whatever caption it still holds.
    j.field("spinner", shown(b.loadingImage) ? childLabel(b.loadingImage, size_t(SpinnerSlot::Caption)) : std::string());
    const std::string own = get(keys::USERNAME);
    int ownRank = 0;  // 0: the player's row is not drawn
    // The search goes on until a rank other than 0 is found. As atoi gives 0 for text without a
    // leading number, a matching row with such a rank does not end it.
    for (const auto& r : b.listUser)
        if (r && !ownRank && childLabel(r, size_t(LeaderboardRowSlot::Name)) == own)
            ownRank = std::atoi(childLabel(r, size_t(LeaderboardRowSlot::Rank)).c_str());
    j.field("ownRank", ownRank);
    j.beginArray("rows");
    for (const auto& r : b.listUser) {
        // Slots without an object are skipped, so positions in the array need not match those in
        // listUser.
        if (!r) continue;
        const std::string name = childLabel(r, size_t(LeaderboardRowSlot::Name));
        // Inactive rows are listed too, with "shown" false, which lets a reader tell a hidden row
        // from one that does not exist.
        j.beginObject()
            .field("rank", childLabel(r, size_t(LeaderboardRowSlot::Rank)))
            .field("name", name)
            .field("distance", childLabel(r, size_t(LeaderboardRowSlot::Distance)))
            .field("own", name == own)
            .field("shown", r->activeInHierarchy())
            .endObject();
    }
    j.endArray();
    if (const kv::ScrollList* s = b.rowsScroll.get())
        j.beginObject("scroll").field("first", int(s->first())).field("visibleRows", int(s->visibleRows)).endObject();
    j.endObject();
}

void dumpAccount(Json& j, const Create_Account& a) {
    j.beginObject("account");
    j.field("panelShown", shown(a.panelCreateUser)).field("connection", a.connection);
    j.field("notifRed", textOf(a.notifRed)).field("notifConnection", textOf(a.notifConnection));
    j.field("lastInsert", a.lastResult);
    // The address itself stays out of logs and dumps: only whether the panel has one.
    j.field("emailShown", !textOf(a.diplayEmail).empty() && textOf(a.diplayEmail) != "email save");
    j.endObject();
}
}  // namespace

void dumpOnline(Json& j, const kv::Engine& engine) {
    auto& traffic = online::OnlineTraffic::current();
    // Must stay ahead of the fields below, so that the request counts at the end are read from
    // settled traffic.
    traffic.settle();
    j.beginObject("online");
    j.field("serverGiven", online::OnlineSettings::current().serverGiven);
    if (online::OnlineSettings::current().serverGiven)
        j.field("server", online::OnlineSettings::current().domain).field("serverFrom", online::OnlineSettings::current().source);
    j.field("accountName", get(keys::USERNAME));
    if (const auto* b = engine.findComponentIncludingInactive<LeaderboardManager>()) {
        // Needs at least one poll and a last one that did not fail: 0 polls gives false, and so do
        // 3 polls of which the last failed.
        j.field("connection", b->polls > 0 && !b->lastPollFailed);
        dumpBoard(j, *b);
    }
    if (const auto* a = engine.findComponentIncludingInactive<Create_Account>()) dumpAccount(j, *a);
    if (const auto* w = engine.findComponentIncludingInactive<connectionManager>()) {
        j.field("connection", w->polls > 0 && !w->lastPollFailed);
        j.beginObject("runWatch");
        j.field("watching", w->watching).field("polls", w->polls).field("lastPoll", w->polls == 0 ? "none" : w->lastPollFailed ? "failed" : "ok");
        j.field("reconnectingShown", shown(w->panelReconnecting)).field("tapContinueShown", shown(w->TapContinueButton));
        j.field("status", textOf(w->status));
        j.endObject();
    }
    if (const auto* u = engine.findComponentIncludingInactive<AnyUpdate>())
        j.beginObject("updateNotice")
            .field("requests", u->requestsSent)
            .field("lastReply", u->lastReply)
            .field("buttonShown", shown(u->updateButton))
            .endObject();
    if (const auto* p = engine.findComponentIncludingInactive<connectionStatus>())
        j.beginObject("probe").field("lastResult", p->lastResult).endObject();
    j.beginObject("requests");
    // The endpoint's number is also the index into both counters, so Count has to stay the last
    // enumerator and the values must run from 0 without gaps. Endpoints never used still appear.
    for (size_t e = 0; e < size_t(online::Endpoint::Count); ++e)
        j.beginObject(std::string(online::endpointName(online::Endpoint(e))))
            .field("sent", traffic.sent[e])
            .field("failed", traffic.failed[e])
            .endObject();
    j.endObject();
    j.endObject();
}

}  // namespace korvane
