#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace korvane {

// The update notice of the menu: asks the server once whether a newer version of the game exists
// (again at once after every failure, until one answer comes) and shows the update button if so.
class AnyUpdate : public kv::Component {
public:
    kv::Ref<kv::GameObject> updateButton;
    std::string domain;  // empty: the online settings' domain
    int appversion = 1;
    int appPrevVersion = 0;
    int requestsSent = 0;
    std::string lastReply = "none";  // "failed", "any_update" (an update announced) or "other"

    void start() override;

private:
    kv::Routine askOnce();
};

}  // namespace korvane
