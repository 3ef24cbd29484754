/*
 * Sends the game's requests to its server and has the shared traffic record track each one. A call
 * joins the caller's domain with a fixed endpoint path, goes out as a GET or a form POST through
 * the current HTTP client, and returns the handle that track gives back. The probe alone takes a
 * complete address.
 */
#include "game/online/ServerCalls.hpp"

#include "game/online/AccountSecret.hpp"
#include "game/online/OnlineTraffic.hpp"

namespace korvane::online {

namespace {
// Same shape as a request whose connection failed, so the callers' offline paths take it.
kv::HttpHandle offline(std::string url) { return kv::HttpClient::failed(std::move(url), "no HTTP client"); }

kv::HttpHandle get(const std::string& url) {
    // The client is looked up on each call, so a null one yields an already failed handle that
    // callers can still await.
    kv::HttpClient* c = kv::HttpClient::current();
    return c ? c->get(url) : offline(url);
}
kv::HttpHandle post(const std::string& url, std::string form) {
    kv::HttpClient* c = kv::HttpClient::current();
    return c ? c->post(url, std::move(form)) : offline(url);
}
OnlineTraffic& traffic() { return OnlineTraffic::current(); }
}  // namespace

kv::HttpHandle requestList(const std::string& domain) {
    return traffic().track(Endpoint::List, get(domain + std::string(kListEndpoint)));
}
kv::HttpHandle sendInsert(const std::string& domain, const InsertForm& form) {
    return traffic().track(Endpoint::Insert, post(domain + std::string(kInsertEndpoint), form.encode()));
}
kv::HttpHandle sendUpdate(const std::string& domain, const UpdateForm& form) {
    return traffic().track(Endpoint::Update, post(domain + std::string(kUpdateEndpoint), form.encode()));
}
kv::HttpHandle requestAnyUpdate(const std::string& domain) {
    return traffic().track(Endpoint::AnyUpdate, get(domain + std::string(kAnyUpdateEndpoint)));
}
kv::HttpHandle requestProbe(const std::string& address) { return traffic().track(Endpoint::Probe, get(address)); }

// Only the name and the secret are filled; the id, distance and counters keep the form's zeros.
InsertForm newAccountForm(const std::string& name) {
    InsertForm f;
    f.addusername = name;
    f.secret = accountSecretForNewAccount();
    return f;
}

}  // namespace korvane::online
