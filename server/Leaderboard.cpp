/*
 * Turns the game's requests into storage calls and short text replies, and keeps the ranking
 * ready-made for list requests. A write passes form parsing, field checks and one storage call,
 * which also tells whether the ranking moved; if it did, the list is read again and swapped in.
 * Readers share the list by pointer, so one being sent stays whole while a newer one takes its
 * place. Construction reads nothing from storage, so the list stays empty until it is first
 * rebuilt.
 */
#include "server/Leaderboard.hpp"

#include <fmt/format.h>

#include "server/AccountRules.hpp"
#include "server/SecretHash.hpp"

namespace korvane::server {

namespace {

// Distances and counters are whole numbers the game keeps in 32 bits.
constexpr int64_t kMaxNumber = 2147483647;

Reply badRequest() { return {400, "bad_request"}; }
Reply unavailable() { return {503, "unavailable"}; }

// Fills `out` in the order of kCounterFields, the order storage uses for its columns. Stops at the
// first missing or refused counter, leaving `out` partly filled, so callers must drop it on false.
bool readCounters(const Form& form, Counters& out) {
    for (size_t i = 0; i < kCounterFields.size(); ++i) {
        const std::string* v = form.find(kCounterFields[i].formField);
        if (!v) return false;
        const auto n = parseCount(*v, kMaxNumber);
        if (!n) return false;
        out[i] = *n;
    }
    return true;
}

// Absent: an account without a secret. Present but malformed: refused.
bool readSecret(const Form& form, std::optional<std::string>& digest) {
    const std::string* s = form.find(kSecretField);
    if (!s) return true;
    if (!acceptableSecret(*s)) return false;
    // Only the digest is handed on to storage, never the text that was sent.
    digest = hashSecret(*s);
    return true;
}

// Content-Length is in bytes, as is size(): a body of "abc" gives 3, and a name with multi-byte
// letters still counts right. The headers repeat those Session::sendReply sets, so a change there
// belongs here too.
std::string keepAliveResponse(const std::string& body) {
    return fmt::format(
        "HTTP/1.1 200 OK\r\nServer: korvane-server\r\nContent-Type: text/plain; charset=utf-8\r\n"
        "Cache-Control: no-store\r\nContent-Length: {}\r\n\r\n{}",
        body.size(), body);
}

}  // namespace

// "/leaderboard.php?x=1" gives "/leaderboard.php". The result points into `target` and must not
// outlive it.
std::string_view pathOf(std::string_view target) {
    const size_t q = target.find('?');
    return q == std::string_view::npos ? target : target.substr(0, q);
}

Leaderboard::Leaderboard(Storage& storage, ServiceOptions options) : storage_(storage), options_(options) {
    // An empty list in place of a null pointer, so list() can be dereferenced before the first
    // rebuild.
    auto empty = std::make_shared<CachedList>();
    empty->keepAliveResponse = keepAliveResponse("");
    list_ = std::move(empty);
}

std::string Leaderboard::formatList(const std::vector<RankedEntry>& entries) {
    std::string out;
    // The fixed text of a record takes 24 bytes, which leaves 16 for name and number; longer
    // records only make the string grow.
    out.reserve(entries.size() * 40);
    for (const auto& e : entries) fmt::format_to(std::back_inserter(out), "username:{}|bestdistance:{};", e.name, e.bestDistance);
    return out;
}

// Reads and formats before taking the lock, which then covers just the swap. If storage fails, the
// old list stays up. Calls must not overlap, or an older reading could replace a newer one.
bool Leaderboard::rebuildList() {
    auto entries = storage_.top(options_.listSize);
    if (!entries) return false;
    auto fresh = std::make_shared<CachedList>();
    fresh->body = formatList(*entries);
    fresh->keepAliveResponse = keepAliveResponse(fresh->body);
    std::lock_guard lock(listMutex_);
    list_ = std::move(fresh);
    return true;
}

std::shared_ptr<const CachedList> Leaderboard::list() const {
    std::lock_guard lock(listMutex_);
    return list_;
}

bool Leaderboard::isListRequest(std::string_view method, std::string_view target) const {
    return method == "GET" && pathOf(target) == kListPath;
}

// A GET on a write path gives false, since handle refuses it with 405 without touching storage.
bool Leaderboard::needsStorage(std::string_view method, std::string_view target) const {
    const auto path = pathOf(target);
    return method == "POST" && (path == kInsertPath || path == kUpdatePath);
}

// Also carries out writes, on the caller's thread and with a rebuild after each change, so a
// caller that must not wait for the disk asks needsStorage first. A known path with the wrong
// method gives 405, an unknown path 404.
Reply Leaderboard::handle(std::string_view method, std::string_view target, std::string_view body) {
    const auto path = pathOf(target);
    const bool get = method == "GET" || method == "HEAD";
    if (path == kListPath) return get ? Reply{200, list()->body} : Reply{405, "method_not_allowed"};
    if (path == kAnyUpdatePath)
        return get ? Reply{200, options_.updateAvailable ? "any_update" : "no_update"} : Reply{405, "method_not_allowed"};
    if (path == kProbePath) return get ? Reply{200, "connected"} : Reply{405, "method_not_allowed"};
    if (path == kInsertPath || path == kUpdatePath) {
        bool changed = false;
        Reply reply = write(method, target, body, changed);
        // The reply does not depend on this: the write is already stored.
        if (changed) rebuildList();
        return reply;
    }
    return {404, "not_found"};
}

Reply Leaderboard::write(std::string_view method, std::string_view target, std::string_view body, bool& changed) {
    changed = false;
    if (method != "POST") return {405, "method_not_allowed"};
    const auto path = pathOf(target);
    if (path == kInsertPath) return insert(body, changed);
    if (path == kUpdatePath) return update(body, changed);
    return {404, "not_found"};
}

std::vector<Reply> Leaderboard::handleWrites(std::span<const WriteRequest> writes) {
    std::vector<Reply> replies;
    replies.reserve(writes.size());
    // A write alone commits by itself, as it always did; a batch that cannot begin (another
    // process holds the file) falls back to that too.
    const bool batch = writes.size() > 1 && storage_.beginBatch();
    bool changed = false;
    for (const WriteRequest& w : writes) {
        bool c = false;
        replies.push_back(write(w.method, w.target, w.body, c));
        changed |= c;
    }
    // Until the commit a 200 is only provisional. If it fails, replies of 200, 403, 200 become
    // 503, 403, 503; the refusal stands, as it stored nothing.
    if (batch && !storage_.commitBatch()) {
        for (Reply& r : replies)
            if (r.status == 200) r = unavailable();
        changed = false;
    }
    // Comes after the commit, so the list cannot show rows that may still be rolled back.
    if (changed) rebuildList();
    return replies;
}

// Checks every field before storage is touched, so a refused form leaves no trace.
Reply Leaderboard::insert(std::string_view body, bool& changed) {
    const auto form = Form::parse(body, options_.formLimits);
    if (!form) return badRequest();
    NewAccount a;
    const std::string* name = form->find("addusername");
    const std::string* distance = form->find("adddistance");
    const std::string* userId = form->find("adduserid");
    if (!name || !distance || !userId || !acceptableName(*name)) return badRequest();
    const auto d = parseCount(*distance, kMaxNumber);
    // The scene's user id is sent but means nothing to the server; it must still be a number.
    if (!d || !parseCount(*userId, kMaxNumber) || !readCounters(*form, a.counters) || !readSecret(*form, a.secretDigest))
        return badRequest();
    a.name = *name;
    a.distance = *d;
    switch (storage_.insert(a)) {
    case InsertResult::Created:
        changed = true;
        return {200, "0"};
    // A taken name is not an HTTP error: the status is 200 and the text tells it from the "0" of
    // success.
    case InsertResult::NameTaken: return {200, "name_already_exists"};
    case InsertResult::Failed: break;
    }
    return unavailable();
}

Reply Leaderboard::update(std::string_view body, bool& changed) {
    const auto form = Form::parse(body, options_.formLimits);
    if (!form) return badRequest();
    const std::string* whereField = form->find("wherefield");
    const std::string* whereCondition = form->find("wherecondition");
    const std::string* name = form->find("addusername");
    const std::string* email = form->find("addemailplayer");
    const std::string* distance = form->find("adddistance");
    // A record is named only by its account name: no other column can be chosen, and the name
    // cannot be changed by sending a different one.
    if (!whereField || *whereField != "username" || !whereCondition || !name || *name != *whereCondition || !email ||
        !distance)
        return badRequest();
    AccountUpdate u;
    const auto d = parseCount(*distance, kMaxNumber);
    // Stands before the check of the name, so a malformed form gives 400 even when the name is
    // empty.
    if (!d || !readCounters(*form, u.counters) || !readSecret(*form, u.secretDigest)) return badRequest();
    // The game sends an update with an empty name before it has an account; no such record.
    if (!acceptableName(*whereCondition)) return {404, "no_such_account"};
    u.name = *whereCondition;
    u.email = *email;
    u.distance = *d;
    // `changed` is true only for a new best. With 500 stored, an update carrying 300 still answers
    // "0" and saves email and counters, but the list is not rebuilt.
    switch (storage_.update(u, changed)) {
    case UpdateResult::Updated: return {200, "0"};
    case UpdateResult::NoSuchAccount: return {404, "no_such_account"};
    case UpdateResult::WrongSecret: return {403, "wrong_secret"};
    case UpdateResult::Failed: break;
    }
    return unavailable();
}

}  // namespace korvane::server
