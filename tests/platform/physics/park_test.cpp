#include "PhysicsScene.hpp"

using namespace kv;
using namespace kv::test;

namespace {
class ParkedColliders : public PhysicsScene {
protected:
    CharacterMover* robot = nullptr;
    Recorder* robotEars = nullptr;

    void SetUp() override {
        ground("Ground", -50, 100);
        robot = &mover("Robot", {0, 1.02f, 0});
        robotEars = &robot->gameObject().addComponent<Recorder>();
        frames(2);
    }
    // From z = 0 through the triggers at z = 10 and past them; the enters heard on the way.
    std::vector<std::string> runThrough() {
        robot->transform().setPosition({0, 1.02f, 0});
        frames(1);
        robotEars->log.clear();
        while (robot->transform().position().z < 20) {
            robot->move({0, -0.01f, 0.5f});
            frames(1);
        }
        std::erase_if(robotEars->log, [](const std::string& s) { return !s.starts_with("enter"); });
        return robotEars->log;
    }
};
}  // namespace

// Pair events run in the order the colliders came into the world; a parked tree that rejoins
// comes after one built while it was away, as a newly built tree would.
TEST_F(ParkedColliders, LeaveTheWorldAndComeBackAsNewOnes) {
    GameObject& tile = engine.create("Tile");
    box("First", {0, 1, 10}, {4, 2, 1}, true, &tile);
    box("Second", {0, 1, 10}, {4, 2, 1}, true);
    frames(1);
    EXPECT_EQ(runThrough(), (std::vector<std::string>{"enter First", "enter Second"}));

    const size_t colliders = world.colliderCount();
    engine.park(tile);
    frames(1);
    EXPECT_EQ(world.colliderCount(), colliders - 1);
    EXPECT_EQ(runThrough(), (std::vector<std::string>{"enter Second"}));

    engine.rejoin(tile);
    EXPECT_EQ(world.colliderCount(), colliders);
    EXPECT_EQ(runThrough(), (std::vector<std::string>{"enter Second", "enter First"}));
}
