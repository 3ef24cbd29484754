#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.hpp"

namespace kv {
class Collider;
}

namespace korvane {

class PlayerMotor;

// The pilot's look ahead and its jump planning. It sees what a player sees on the lane within the
// fog: the ground and its gaps, crates and traps, enemies, swords, clouds and items, with the way
// each one moves. From the robot's own jump rules it tries a handful of press patterns over the
// next second or so and keeps the one that lives, takes items and stays clear of the rest.
namespace pilot {

enum class Kind : uint8_t { Deadly, Robot, Sword, GiantBody, GiantHead, Spikes, Cloud, Item };

// One box on the lane, in world z and y, moving along z at vz.
struct Thing {
    float z0, z1, y0, y1, vz;
    Kind kind;
    int16_t giant = -1;  // the giant a body or head belongs to, to drop the body when the head is hit
    float worth = 0;     // of an item
};

struct View {
    std::vector<Thing> things;
    std::vector<std::array<float, 3>> ground;  // z from, z to, top; sorted by z
    // For the guns: the enemies within their range, the nearest ground robot, the nearest giant.
    int enemiesInRange = 0;
    float enemyDistance = -1, enemyHeight = 0;
    float giantDistance = -1;
    std::vector<kv::Collider*> seen;  // the query's answer, kept between frames so a look allocates nothing
};

// The look ahead: one box query over the lane from just behind the robot to the fog.
void look(float robotZ, float sight, float gunRange, View& out);

// The robot as far as its jumps go; a copy of its fields and of the rules of PlayerMotor.
struct Body {
    float y = 0, vy = 0;
    int jump = 0, maxJump = 2, flaps = 5, canFly = 5;
    float jumpForce = 11, baseJumpForce = 11, gravityScale = 2;
    bool grounded = true, shotGiant = false;
};
struct Rules {
    int level = 1;
    float speed = 6, baseSpeed = 6, gravity = -9.81f;  // the level's own speed, once a power ends
    bool wingsItem = false, cloudHit = false, boot = false;
    // Seconds left of the shield, the wings, a cloud's hit and the boot.
    float shieldLeft = 0, wingsLeft = 0, cloudLeft = 0, bootLeft = 0;
    Rules at(float t) const;  // as they will be t seconds from now
};
Body bodyOf(const PlayerMotor& motor);
Rules rulesOf(const PlayerMotor& motor, int level);
// One frame of the robot's vertical motion with the jump pressed or not, as PlayerMotor runs it;
// groundTop is the ground under the robot, or below everything over a gap.
void stepBody(Body& b, const Rules& r, bool press, float groundTop, float dt);

// A pattern of presses: up to three at given frames from now, then, from a frame on, a flap
// whenever the robot is below a height and not already rising (flight). After the first landing
// that follows those presses, a jump `again` frames later and one more `againNext` after it: the
// way over the next thing once the jumps are spent.
struct Plan {
    std::array<int16_t, 3> at{-1, -1, -1};
    int16_t holdFrom = -1;
    float holdHeight = 0;
    int16_t again = -1, againNext = -1;
    // landedAt: the frame of that landing, or -1 while it has not come.
    bool pressesAt(int frame, const Body& b, int sinceLastPress, int landedAt) const;
    int lastPress() const { return std::max({at[0], at[1], at[2]}); }
};

class Planner {
public:
    // Whether to press jump this frame.
    bool decide(const View& view, const Rules& rules, const Body& body, float robotZ, float dt);
    const Plan& plan() const { return plan_; }
    float lastScore() const { return score_; }
    // What the planning has cost so far: frames decided, full searches among them, and robot
    // frames simulated for them all.
    struct Work {
        long frames = 0, searches = 0, steps = 0;
    };
    const Work& work() const { return work_; }

private:
    struct Window {
        int16_t from, to;
        const Thing* thing;
    };
    // Where a plan's play has got to: the robot, what it has met and the frame it is at.
    struct Run {
        Body b;
        uint64_t touched = 0;  // windows already counted, for the first 64
        uint32_t giantsDown = 0;
        float value = 0, clearance = 3;
        int since = 0, presses = 0, landedAt = -1, f = 0;
        bool airborne = false;
    };
    static constexpr float kAtLanding = 1e9f, kNoLanding = -2e9f;
    // floor: a plan found unable to score above it stops early, with a score below it.
    float score(const Plan& p, const Rules& rules, const Body& body, float dt, float floor) const;
    // trail: where the play stood at the start of each frame it played, for plans that share it.
    float run(const Plan& p, const Rules& rules, Run& r, float dt, float floor, bool toLanding, Run* trail) const;
    void prepare(const View& view, const Rules& rules, float robotZ, float dt);
    // A plan's score, played on from the trail that presses as it does for longest.
    float shared(const Plan& p, const Rules& rules, const Body& body, float dt, float floor);

    static constexpr int kFrames = 110;
    std::vector<Window> windows_;
    // A window as one frame of a plan meets it: its heights, and whether it harms the robot then
    // (kHarmUnlessDown: a giant's body, harmless once its head was hit).
    struct Slot {
        float y0, y1;
        int16_t w;
        uint8_t harm;
        int8_t giant;
    };
    static constexpr uint8_t kHarmless = 0, kHarmful = 1, kHarmUnlessDown = 2;
    std::vector<Slot> frameWindows_;          // the windows open at each frame, frame after frame
    std::array<int, kFrames + 1> frameStart_{};  // where each frame's begin in frameWindows_
    std::array<float, kFrames + 1> itemsLeft_{};  // what the items whose reach lasts to a frame or later are worth
    std::array<float, kFrames> groundTop_{}, frontTop_{}, robotZ_{};
    std::array<Rules, kFrames> rulesAt_{};
    int lastEventful_ = kFrames;
    std::vector<Plan> candidates_;
    std::vector<float> scores_;
    // The plays of the last plans that press at set frames, frame by frame: a plan that presses
    // as one of them does up to a frame takes up from there.
    struct Trail {
        std::array<Run, kFrames + 1> at{};
        Plan plan;
        int own = 0;       // the first frame of its own: before it, waiting's play holds
        int reached = -1;  // the last frame it holds, -1 for none
        float score = 0;   // how that play ended
        unsigned written = 0;
    };
    static constexpr int kTrails = 8;  // waiting's play is the first
    std::array<Trail, kTrails> trails_{};
    unsigned trailClock_ = 0;
    bool wasGrounded_ = true;
    Plan plan_;
    float score_ = 0;
    int keepFor_ = 0;
    size_t seenBefore_ = 0;  // the windows of the last frame planned
    int sincePress_ = 100;
    mutable Work work_;
};

}  // namespace pilot
}  // namespace korvane
