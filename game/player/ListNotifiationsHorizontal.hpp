#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/common/ChildSlots.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace korvane {

// A notice's children, by position. On the enemy strip the boot icon shows a giant and the cloud
// icon a flying sword.
KORVANE_CHILD_SLOTS(NoticeChild, Back, Shield, Boot, Cloud, Wings, Countdown)
KORVANE_CHILD_SLOTS(NoticeCloudChild, Count, Caption)
KORVANE_CHILD_SLOTS(NoticeWingsChild, Active, Spent)

// Takes a notice off its strip (at the end of the frame, or after `delay` seconds), whoever holds it.
void removeNotice(kv::GameObject* notice, float delay = 0);

// A column of notices on the run screen (the power strip and the enemy strip). Each request
// clones the template, stacks it 70 reference pixels under the previous one and removes it five
// seconds later; the caller shows the icon children it needs.
class ListNotifiationsHorizontal : public kv::Component, public ReadyAhead {
public:
    void clonedTemplates(TemplateList& out) const override { out.push_back(&notificationEnemies); }
    kv::Prefab notificationEnemies;
    std::vector<kv::Ref<kv::GameObject>> listNotif;  // newest first
    std::vector<kv::Ref<kv::GameObject>> listSpell;
    int listCount = 0;
    int maxList = 3;
    float newPos = 0;
    float increasePos = 70;
    glm::vec3 newPosY{0.0f};
    kv::Ref<kv::GameObject> newNotif;
    std::string namePrefix = "Notice";
    std::string ButtonKey;  // a key that makes a notice, for trying the strip out
    static constexpr float kLifetime = 5.0f;

    void start() override;
    void update() override;
    void CloneUiInformation();
    void DisableNotificationOfBoost();
    void CloneUiInformationSpell();

private:
    kv::GameObject* cloneNotice();
};

}  // namespace korvane
