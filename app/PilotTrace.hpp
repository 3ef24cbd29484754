#pragma once
#include <array>
#include <string>

#include "app/PilotPlan.hpp"

namespace korvane {

class PlayerMotor;

// Why the pilot's robot went down, for tuning the pilot. With KORVANE_PILOT_TRACE=1 in the
// environment each death writes one line to stderr: the level, the robot's height, fall and
// jumps, its timed powers, for how many frames every plan had already ended in a death (0: the
// planner did not see it coming), and what was at the robot when it went down. With 2 the
// second before each death comes first, frame by frame; with 3 every frame is written.
class PilotTrace {
public:
    PilotTrace();
    bool on() const { return detail_ > 0; }
    // Each frame before planning: writes the death line on the frame the robot went down.
    void watch(kv::Engine& engine, const PlayerMotor* robot, const pilot::View& view, const pilot::Planner& planner);
    // Each planned frame, after the decision.
    void frame(kv::Engine& engine, const PlayerMotor& robot, const pilot::View& view, const pilot::Planner& planner,
               bool press, bool fire, float tilt);
    // At the end: what the planning cost.
    void summary(const pilot::Planner& planner) const;

private:
    int detail_ = 0;
    bool wasDown_ = false;
    int doomedFor_ = 0;
    pilot::Body body_;
    pilot::Rules rules_;
    std::array<std::string, 60> lastSecond_;
    size_t next_ = 0;
};

}  // namespace korvane
