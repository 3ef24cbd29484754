#pragma once
#include "app/Json.hpp"
#include "platform/core/Engine.hpp"

namespace korvane {

// The online part of --dump: whether a server was given, what each component last heard, the
// rows the ranking shows, the badge and the reconnecting panels, the account panel's lines, and
// the requests sent and failed by endpoint. The e-mail shows only as whether there is one.
void dumpOnline(Json& j, const kv::Engine& engine);

}  // namespace korvane
