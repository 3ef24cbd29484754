#pragma once
#include <string>

namespace kv {

// STAND-IN for the phone's share sheet, which a desktop does not have: the subject and the text
// go to the log, and the file is handed to the desktop's opener, so the player sees the picture
// that would have been shared.
struct ShareRequest {
    std::string file;
    std::string subject;
    std::string text;
};
class ShareSheetStandIn {
public:
    static bool share(const ShareRequest& request);
    static const ShareRequest& last();  // what was shared last (tests, the dump)
};

}  // namespace kv
