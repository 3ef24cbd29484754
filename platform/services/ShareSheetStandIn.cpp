/*
 * Remembers and logs a share request, then returns whether AddressOpener took its file.
 */
#include "platform/services/ShareSheetStandIn.hpp"

#include "platform/core/Log.hpp"
#include "platform/services/AddressOpener.hpp"

namespace kv {

namespace {
ShareRequest g_last;
}

bool ShareSheetStandIn::share(const ShareRequest& request) {
    // Stored before opening, so last() also shows a request whose file was refused.
    g_last = request;
    Log::info("share: {} | {}", request.subject, request.text);
    return AddressOpener::open(request.file);
}

const ShareRequest& ShareSheetStandIn::last() { return g_last; }

}  // namespace kv
