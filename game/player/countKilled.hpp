#pragma once
#include "game/common/ChildSlots.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace korvane {

class GameManager;

// The combo panel's children, by position.
KORVANE_CHILD_SLOTS(KillComboChild, Back, Count, Grade)

// The kill combo: kills in quick succession are counted, and from the fifth a panel shows the
// count and a grade. A kill adds 1 to countKilling, sets timerShow to 1.2 and flips animShow.
class countKilled : public kv::Component {
public:
    GameManager* gmScript = nullptr;
    kv::Ref<kv::GameObject> killingPanel;  // child 1 the count label, child 2 the grade label
    kv::Ref<kv::Text> textCountKill, textGradeKill;
    kv::Ref<kv::Animator> anim;
    int countKilling = 0;
    float timerShow = 0;
    bool showKillingPanel = false;
    bool animShow = false;

    void start() override;
    void update() override;
    void kill();  // what a kill does to the counter

private:
    void setShown(bool shown);
    kv::Animator::Lookup showLook_, hideLook_;
};

}  // namespace korvane
