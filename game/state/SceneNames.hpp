#pragma once
#include <span>
#include <string>
#include <string_view>

namespace korvane {

// The names by which components find each other in a scene, each written once. A tag, an object
// name and an animator parameter are different types, so one cannot stand in for another; each
// still reads as its text wherever the engine takes a name.
template <class Kind>
struct SceneName {
    std::string_view name;
    constexpr operator std::string_view() const { return name; }
    operator std::string() const { return std::string(name); }
    constexpr bool operator==(const SceneName&) const = default;
};
using Tag = SceneName<struct TagKind>;
using ObjectName = SceneName<struct ObjectNameKind>;
using AnimParam = SceneName<struct AnimParamKind>;

// As with the saved keys, the identifier is the name itself, spelling and all: the scenes and the
// tools that drive them depend on these names.
#define KORVANE_TAGS(X)                                                                                               \
    /* the robot, the camera and what the robot meets */                                                              \
    X(Player)                                                                                                         \
    X(MainCamera) X(Shield) X(Ground) X(obstacle) X(TRAP_CRYSTAL) X(Urban_trace) X(WALL_END) X(Enemy) X(HitHeadGiant) \
        X(HitBodyGiant)           /* projectiles, by the robot level that fires them */                               \
        X(fire) X(fire1) X(fire2) /* the robot's upgrade parts and gun mounts */                                      \
        X(Level) X(Level1) X(Level2) X(Level3) X(RobotLeftHand) X(RobotRightHand) X(RightShoulder)                    \
            X(LeftShoulder)                                          /* the run screen */                             \
        X(NotifSpell) X(NotifEnemies) X(CheckpointPanel) X(GamePlay) /* what outlives a scene, and the menu */        \
        X(RewardChest) X(ListUserLeaderboard)

#define KORVANE_OBJECT_NAMES(X)                                                                                       \
    X(GameManager)                                                                                                    \
    X(Sounds) X(PointKilled) X(LevelNotification) X(Pause) X(distanceGiantText) X(PlayerPosition) X(StormCloudEffect) \
        X(Speed)

// Animator parameters that more than one file sets or reads.
#define KORVANE_ANIM_PARAMS(X)                                                       \
    /* fades cover the screen on FadeIn and reveal it on FadeOut */                  \
    X(FadeIn)                                                                        \
    X(FadeOut)                                              /* effects and panels */ \
        X(Play) X(Stop) X(Expired) X(Show) X(Hide) X(frame) /* the robot's body */   \
        X(run) X(jump) X(jumpFly) X(jumpWithpower)

namespace tags {
#define KORVANE_DECLARE_TAG(t) inline constexpr Tag t{#t};
KORVANE_TAGS(KORVANE_DECLARE_TAG)
#undef KORVANE_DECLARE_TAG
}  // namespace tags

namespace names {
#define KORVANE_DECLARE_NAME(n) inline constexpr ObjectName n{#n};
KORVANE_OBJECT_NAMES(KORVANE_DECLARE_NAME)
#undef KORVANE_DECLARE_NAME
}  // namespace names

namespace params {
#define KORVANE_DECLARE_PARAM(p) inline constexpr AnimParam p{#p};
KORVANE_ANIM_PARAMS(KORVANE_DECLARE_PARAM)
#undef KORVANE_DECLARE_PARAM
}  // namespace params

// Every tag and object name, in declaration order: what the wiring tests walk.
std::span<const Tag> allTags();
std::span<const ObjectName> allObjectNames();

}  // namespace korvane
