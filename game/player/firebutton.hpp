#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/core/Ref.hpp"
#include "game/world/WorldClone.hpp"

namespace kv {
class AudioSource;
class GameObject;
}

namespace korvane {

class PlayerMotor;

// The fire control: held, it shoots a volley from the robot's arm mounts at once and every 0.2 s.
// The chosen robot and its upgrade level pick the projectile, how many mounts fire and how hard.
// The pointer on the control, the Space key and a controller's right trigger each hold it.
class firebutton : public kv::Component, public ReadyAhead {
public:
    // Only the projectile the chosen robot fires at its level.
    void clonedTemplates(TemplateList& out) const override;
    static constexpr float kPeriod = 0.2f;

    std::vector<kv::Prefab> fire;  // nine templates: three per robot, one per upgrade level
    kv::Ref<kv::GameObject> left, Right, leftSho, RightSho;  // the projectiles of the last volley
    int RobotLevel = 0;
    int RobotNumber = 0;
    int BulletNumber = 0;
    kv::Ref<kv::AudioSource> shotSound;  // its clip is played once per volley

    // 3 x character + level - 1; a level outside 1..3 leaves the first template.
    static int bulletNumberFor(int character, int level);

    void start() override;
    void update() override;
    void onPointerDown(const kv::PointerEvent&) override;
    void onPointerUp(const kv::PointerEvent&) override;
    void onDisable() override;

    void FireMe();
    bool held() const { return pointer_ || key_ || pad_; }

private:
    void hold(bool& source, bool down);
    kv::GameObject* launch(kv::GameObject& mount, const kv::GameObject& facing);

    kv::Ref<PlayerMotor> robot_;
    bool pointer_ = false, key_ = false, pad_ = false;
};

}  // namespace korvane
