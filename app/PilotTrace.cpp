/*
 * Remembers the state of the latest planned frame and reports it on stderr once the robot is found
 * dead. After each decision, frame() stores the robot's body, its rules and the count of doomed
 * frames. On a later call, watch() sees the death flag turn on and prints those stored values
 * beside the robot's current position and surroundings. The two must therefore keep alternating,
 * watch() before planning and frame() after it.
 */
#include "app/PilotTrace.hpp"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "game/player/PlayerMotor.hpp"
#include "game/run/GameManager.hpp"
#include "game/state/SceneNames.hpp"
#include "game/world/EnemyGiant.hpp"
#include "game/world/EnemyHitPoints.hpp"

namespace korvane {

namespace {
// Indexed by the numeric value of pilot::Kind, so the order must follow that enum: Item is 7 and
// reads "item". A kind added there needs its name here, or nameOf reads past the end.
constexpr const char* kKindNames[] = {"crate", "robot", "sword", "giant", "head", "spikes", "cloud", "item"};
const char* nameOf(pilot::Kind k) { return kKindNames[size_t(k)]; }
// Within this far along the lane of the robot a thing is taken for what touched it.
constexpr float kTouchReach = 0.75f;
constexpr float kBelowTrack = -1.5f;
}  // namespace

PilotTrace::PilotTrace() {
    // atoi gives 0 for text that is no number, so the max makes any set value count as at least 1.
    if (const char* v = std::getenv("KORVANE_PILOT_TRACE")) detail_ = std::max(1, std::atoi(v));
}

void PilotTrace::watch(kv::Engine&, const PlayerMotor* robot, const pilot::View& view, const pilot::Planner& planner) {
    const bool down = robot && robot->died;
    // Only the change from alive to dead reports. A missing robot counts as not down, which arms
    // the next report.
    const bool fresh = down && !wasDown_;
    wasDown_ = down;
    if (!fresh) return;
    // Starting at next_ gives the oldest line first: after 75 lines the next slot is 15, which
    // holds the oldest of the 60. Slots not yet filled are empty and skipped.
    if (detail_ == 2)
        for (size_t i = 0; i < lastSecond_.size(); ++i)
            if (const std::string& line = lastSecond_[(next_ + i) % lastSecond_.size()]; !line.empty())
                std::fprintf(stderr, "  %s\n", line.c_str());
    for (std::string& line : lastSecond_) line.clear();
    const glm::vec3 at = robot->transform().position();
    std::string touching;
    for (const pilot::Thing& t : view.things) {
        // Both ends are moved on by a sixtieth of a second of the thing's speed: a box starting
        // 1.0 ahead at -18 comes to 0.7 and counts. Height is not tested, and the offsets printed
        // are the unmoved ones.
        if (t.kind == pilot::Kind::Item || t.z1 + t.vz / 60 < at.z - kTouchReach || t.z0 + t.vz / 60 > at.z + kTouchReach)
            continue;
        touching += fmt::format(" {}[z{:+.1f}..{:+.1f} y{:.1f}..{:.1f}]", nameOf(t.kind), t.z0 - at.z, t.z1 - at.z, t.y0, t.y1);
    }
    const int level = GameManager::instance ? GameManager::instance->dificultLevel : 0;
    std::fprintf(stderr,
                 "pilot: down at level %d, z %.1f, y %.2f (vy %.1f, jump %d%s), cloud %d, wings %d, shield %.1f, "
                 "boot %d, doomed for %d frames, score %.0f:%s\n",
                 level, at.z, at.y, body_.vy, body_.jump, body_.grounded ? ", grounded" : "", rules_.cloudHit,
                 rules_.wingsItem, rules_.shieldLeft, rules_.boot, doomedFor_, planner.lastScore(), touching.c_str());
}

void PilotTrace::frame(kv::Engine& engine, const PlayerMotor& robot, const pilot::View& view,
                       const pilot::Planner& planner, bool press, bool fire, float tilt) {
    // Once below the track the robot is lost whatever the planner scores as the ground leaves its view.
    const bool fallen = robot.transform().position().y < kBelowTrack;
    // A fall can continue a count but not start one: below the track with a good score, 12 becomes
    // 13 and 0 stays 0.
    doomedFor_ = planner.lastScore() < -500 || (fallen && doomedFor_ > 0) ? doomedFor_ + 1 : 0;
    body_ = pilot::bodyOf(robot);
    rules_ = pilot::rulesOf(robot, GameManager::instance ? GameManager::instance->dificultLevel : 0);
    // The fields above are set first because the death line needs them at level 1 too.
    if (detail_ < 2) return;
    const glm::vec3 at = robot.transform().position();
    const pilot::Plan& plan = planner.plan();
    std::string line = fmt::format("y {:.2f} vy {:.1f} jump {} {} press {} plan {},{},{} hold {}@{:.1f} score {:.0f} speed {:.1f}{}{}:",
                                   at.y, robot.moveVector.y, robot.currentJump, body_.grounded ? "ground" : "air", press,
                                   plan.at[0], plan.at[1], plan.at[2], plan.holdFrom, plan.holdHeight,
                                   planner.lastScore(), robot.speed, rules_.wingsItem ? " wings" : "", rules_.cloudHit ? " cloudhit" : "");
    for (const pilot::Thing& t : view.things)
        if (t.z1 > at.z - 1 && t.z0 < at.z + 12)
            line += fmt::format(" {}[{:+.1f}..{:+.1f} y{:.1f}..{:.1f} v{:.1f}]", nameOf(t.kind), t.z0 - at.z,
                                t.z1 - at.z, t.y0, t.y1, t.vz);
    // The enemies' hit points show what the guns are doing.
    line += " | hit points";
    for (kv::GameObject* e : engine.findAllWithTag(tags::Enemy)) {
        const auto* hp = e->getComponent<EnemyHitPoints>();
        const float dz = e->transform().position().z - at.z;
        if (hp && dz > -1 && dz < 50)
            line += fmt::format(" {}{:.0f}:{}", e->getComponent<EnemyGiant>() ? "giant" : "robot", dz, hp->counter);
    }
    line += fmt::format(" | fire {} tilt {:.0f}", fire, tilt);
    // next_ only grows; its remainder picks the slot, overwriting the line from 60 frames before.
    if (detail_ >= 3)
        std::fprintf(stderr, "  %s\n", line.c_str());
    else
        lastSecond_[next_++ % lastSecond_.size()] = std::move(line);
}

void PilotTrace::summary(const pilot::Planner& planner) const {
    const pilot::Planner::Work& w = planner.work();
    std::fprintf(stderr, "pilot: planned %ld frames, %ld of them with a full search, %ld robot frames simulated (%.0f a frame)\n",
                 w.frames, w.searches, w.steps, w.frames ? double(w.steps) / double(w.frames) : 0.0);
}

}  // namespace korvane
