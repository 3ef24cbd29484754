#pragma once
#include "game/common/ChildSlots.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class GameManager;

// The announcement panel's children, by position: its icons, one for level 10 and one for 20.
KORVANE_CHILD_SLOTS(SkillPanelChild, Title, Icons)
KORVANE_CHILD_SLOTS(SkillIconsChild, Boot, Wings)

// The flight-skill announcements of levels 10 and 20: a second after the level-up a panel
// freezes the game until the player closes it, which also releases the distance count.
class ActivatedSkills : public kv::Component {
public:
    kv::Ref<kv::GameObject> notificationWingsActivated;  // child 1 holds the level 10 and 20 icons
    kv::Ref<kv::Text> Title, Description;
    kv::Ref<kv::GameObject> fadeBackground;
    bool showNotification = false;
    bool showNotification2 = false;
    float timerShow = 0;
    GameManager* gmScript = nullptr;

    void start() override;
    void update() override;
    void closeNotif();

private:
    void showNotif(int icon, const char* title, const char* description);
};

}  // namespace korvane
