#pragma once
#include "platform/core/Component.hpp"

namespace korvane {

// The skill announcements of levels 10 and 20; the run controller raises the flags and pauses
// the distance until the announcement is closed.
class ActivatedSkills : public kv::Component {
public:
    bool showNotification = false;
    bool showNotification2 = false;
};

}  // namespace korvane
