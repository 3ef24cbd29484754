#pragma once
#include <string>

#include "game/online/ServerProtocol.hpp"
#include "platform/net/HttpClient.hpp"

namespace korvane::online {

// The endpoint calls, each one request through the engine's HTTP client; the reply is delivered
// at the start of a later frame. Without a client (no engine) the request is failed at once.
kv::HttpHandle requestList(const std::string& domain);
kv::HttpHandle sendInsert(const std::string& domain, const InsertForm& form);
kv::HttpHandle sendUpdate(const std::string& domain, const UpdateForm& form);
kv::HttpHandle requestAnyUpdate(const std::string& domain);
kv::HttpHandle requestProbe(const std::string& address);

// A new account: the insert form with the account secret, made now if the game has none yet.
InsertForm newAccountForm(const std::string& name);

}  // namespace korvane::online
