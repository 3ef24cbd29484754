/*
 * Runs small scenes one physics step at a time and compares the recorded enter and exit callbacks
 * with what the motion should have caused. Most tests share a robot that is created first and then
 * driven along z through boxes placed by the test, each carrying a recorder that logs the name of
 * what it met. Moves are requested before the frame that carries them out, and the log is read
 * only after enough frames for a late or repeated callback to show. The last tests drop things
 * through a thin zone at several speeds and frame rates instead, without the ground.
 */
#include "PhysicsScene.hpp"

using namespace kv;
using namespace kv::test;

namespace {

// The robot runs along z through whatever the test places; one frame is one physics step.
class Triggers : public PhysicsScene {
protected:
    // A raw pointer to an object the engine holds: it does not notice the robot being destroyed,
    // so a test that kills the robot must watch a Ref instead.
    CharacterMover* robot = nullptr;
    Recorder* robotEars = nullptr;

    void SetUp() override {
        ground("Ground", -50, 200);
        robot = &mover("Robot", {0, 1.02f, 0});
        robot->gameObject().setTag("Player");
        robotEars = &robot->gameObject().addComponent<Recorder>();
        frames(2);
    }
    // Advances 0.25 per frame and stops at the first position at or past z, so 0 to 20 takes about
    // 80 frames. The loop has no other end: the path must be free of solids that would stop the
    // robot.
    void runTo(float z) {
        while (robot->transform().position().z < z) {
            robot->move({0, -0.01f, 0.25f});
            frames(1);
        }
    }
    // The box is centred on z and 1 thick, so a pickup at 10 spans 9.5 to 10.5. The recorder sits
    // on the item itself, and callers reach the item through it.
    Recorder& pickup(const std::string& name, float z, int layer = 0) {
        GameObject& o = box(name, {0, 1, z}, {2, 2, 1}, true);
        o.setTag("Shield");
        o.layer = layer;
        return o.addComponent<Recorder>();
    }
};

TEST_F(Triggers, EnterAndExitOnceEachOnBothSides) {
    // Reads the tag inside the callback, which shows that the collider passed in is the other
    // party's and that its object can be used at that moment.
    struct Seen : Component {
        std::string tag;
        void onTriggerEnter(Collider& other) override { tag = other.gameObject().tag(); }
    };
    Recorder& ears = pickup("ItemShield", 10);
    Seen& seen = ears.gameObject().addComponent<Seen>();
    // At 0.25 a step the robot spends at least four steps inside the item, so an enter repeated
    // per step would show in the whole-log comparison below.
    runTo(20);
    EXPECT_EQ(ears.log, (std::vector<std::string>{"enter Robot", "exit Robot"}));
    EXPECT_EQ(robotEars->log, (std::vector<std::string>{"enter ItemShield", "exit ItemShield"}));
    EXPECT_EQ(seen.tag, "Player");
}

// A spans z 39.5 to 40.5 and overlaps both B and the wall, but none of them has a body or a mover.
// The robot stays near z = 0, so any entry in the log would have to come from a static pair.
TEST_F(Triggers, StaticPairsAreNeverTested) {
    Recorder& a = pickup("A", 40);
    pickup("B", 40.5f);
    box("Wall", {0, 1, 40}, {4, 4, 0.2f});
    frames(5);
    EXPECT_TRUE(a.log.empty());
}

struct LayerCase {
    const char* name;
    int robotLayer, itemLayer;
    // Whether the test switches the pair off before the item is placed; the next field is the
    // outcome expected on both sides.
    bool ignored;
    bool heard;
};

class TriggerLayers : public Triggers, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TriggerLayers, IgnoredLayersRaiseNothing) {
    const LayerCase& c = GetParam();
    robot->gameObject().layer = c.robotLayer;
    if (c.ignored) world.ignoreLayerCollision(c.robotLayer, c.itemLayer);
    Recorder& ears = pickup("Item", 10, c.itemLayer);
    runTo(20);
    EXPECT_EQ(ears.count("enter Robot"), c.heard ? 1 : 0);
    EXPECT_EQ(robotEars->count("enter Item"), c.heard ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TriggerLayers,
                         ::testing::Values(LayerCase{"SameLayerIgnored", 11, 11, true, false},
                                           LayerCase{"PairIgnored", 0, 9, true, false},
                                           LayerCase{"OtherPairIgnoredOnly", 0, 9, false, true},
                                           LayerCase{"SameLayerMeets", 11, 11, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, IgnoringWhileInsideEndsTheOverlapAndMeetingAgainEntersAgain) {
    Recorder& ears = pickup("Zone", 3);
    // Stretched to ten units around z = 3, the zone covers -2 to 8. The robot is inside from its
    // start and never leaves, so the exit and second enter can only come from switching the
    // layers.
    ears.gameObject().transform().setLocalScale({1, 1, 10});
    runTo(1);
    frames(1);
    world.ignoreLayerCollision(0, 0);
    frames(1);
    world.ignoreLayerCollision(0, 0, false);
    frames(1);
    EXPECT_EQ(ears.log, (std::vector<std::string>{"enter Robot", "exit Robot", "enter Robot"}));
}

// A component that destroys the robot the moment it touches: the rest of the step must go on.
struct Killer : Component {
    // True destroys the other object within the callback itself; false leaves it alive until the
    // frame ends, so later callbacks of the same step can still name it.
    bool immediate = false;
    void onTriggerEnter(Collider& other) override {
        if (immediate)
            gameObject().engine().destroyImmediate(other.gameObject());
        else
            destroy(other.gameObject());
    }
};

class TriggerDestroy : public Triggers, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerDestroy, DestroyingInsideTheCallbackIsSafe) {
    // Two items entered in the same step; the first kills the robot.
    Recorder& first = pickup("Spike", 10);
    first.gameObject().addComponent<Killer>().immediate = GetParam();
    // Same place as the spike, so both are reached in one step. The expectations below also rely
    // on the spike, made first, being called first.
    Recorder& second = pickup("Coin", 10);
    Ref<GameObject> handle = robot->gameObject();
    // The handle is tested before each use of the raw robot pointer. Eighty moves of 0.25 cover 20
    // units, well past the items, so the loop also ends if the kill never happens.
    for (int i = 0; i < 80 && handle; ++i) {
        robot->move({0, -0.01f, 0.25f});
        frames(1);
    }
    ASSERT_FALSE(handle);
    // Further frames give a wrongly delayed exit the chance to appear before the logs are read.
    frames(3);
    EXPECT_EQ(first.log, std::vector<std::string>{"enter Robot"});
    EXPECT_EQ(first.count("exit Robot"), 0) << "no exit for a destroyed object";
    if (GetParam()) EXPECT_TRUE(second.log.empty()) << "the robot was gone before the coin's turn";
    else EXPECT_EQ(second.log, std::vector<std::string>{"enter Robot"}) << "destroy waits for the end of the frame";
}

INSTANTIATE_TEST_SUITE_P(Modes, TriggerDestroy, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Immediate" : "EndOfFrame"); });

// A solid mover looks among the triggers alone, walked by where they begin: a zone begun long
// before, with small triggers begun since, is entered at its far end.
TEST_F(Triggers, AZoneIsEnteredAtItsFarEndPastSmallTriggersBegunSince) {
    Recorder& zone = box("Canopy", {0, 6, 26}, {4, 2, 12}, true).addComponent<Recorder>();  // z 20 to 32, overhead
    // The coins begin between z 20.75 and 27.75, after the canopy's start at 20 and before the
    // robot's stop at 31. They stand to the side, at x = 3.
    for (int i = 0; i < 8; ++i) box("Coin" + std::to_string(i), {3, 1, 21.0f + float(i)}, {0.5f, 0.5f, 0.5f}, true);
    runTo(31);
    ASSERT_TRUE(zone.log.empty()) << "ran below it";
    // Lifts the robot's centre from about 1 to about 5, where the canopy's underside is, one unit
    // short of its far end at z = 32.
    robot->move({0, 4, 0});
    frames(1);
    EXPECT_EQ(zone.count("enter Robot"), 1);
}

// Unlike an ignored layer pair, which ends an overlap with an exit, switching off an object or its
// collider forgets the overlap without a callback. Each return then counts as a new enter: one at
// first, one after the robot comes back, one after the zone's collider does.
TEST_F(Triggers, DeactivatedObjectsLeaveSilentlyAndEnterAgainWhenBack) {
    Recorder& ears = pickup("Zone", 3);
    ears.gameObject().transform().setLocalScale({1, 1, 10});
    runTo(1);
    frames(1);
    robot->gameObject().setActive(false);
    frames(2);
    robot->gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(ears.log, (std::vector<std::string>{"enter Robot", "enter Robot"}));
    auto& zoneCollider = *ears.gameObject().getComponent<BoxCollider>();
    zoneCollider.enabled = false;
    frames(2);
    zoneCollider.enabled = true;
    frames(2);
    EXPECT_EQ(ears.count("enter Robot"), 3);
    EXPECT_EQ(ears.count("exit Robot"), 0);
}

TEST_F(Triggers, NoCallbackBeforeTheReceiverHasStarted) {
    struct Eager : Component {
        bool started = false, heardEarly = false;
        int heard = 0;
        void start() override { started = true; }
        void onTriggerEnter(Collider&) override {
            // Latches: one callback ahead of start() keeps it true, whatever follows. The count of
            // exactly one checks that the enter is neither lost nor repeated while the receiver
            // waits to start.
            heardEarly |= !started;
            ++heard;
        }
    };
    GameObject& item = box("Item", {0, 1, 0}, {2, 2, 2}, true);  // right on the robot
    Eager& eager = item.addComponent<Eager>();
    frames(3);
    EXPECT_EQ(eager.heard, 1);
    EXPECT_FALSE(eager.heardEarly);
}

struct CompoundCase {
    const char* name;
    bool parentHasBody;
    bool parentHears;
};

class TriggerCompound : public Triggers, public ::testing::WithParamInterface<CompoundCase> {};

// A child collider reports to a parent's body (the projectile template), but not to a parent's
// mover (the robot's shield must not make the robot feel what the shield touches).
TEST_P(TriggerCompound, ChildColliderReportsToItsBodyButNotToItsMover) {
    const CompoundCase& c = GetParam();
    GameObject& parent = engine.create("Parent");
    parent.transform().setLocalPosition({0, 1, 30});
    if (c.parentHasBody) {
        auto& b = parent.addComponent<Body>();
        b.useGravity = false;
    } else {
        // Kept tiny so that the mover's own shape, reaching only z = 30.1, stays clear of the
        // enemy, which begins at 30.5. An enter on the parent could then come only through the
        // child.
        parent.addComponent<CharacterMover>().radius = 0.1f;
    }
    Recorder& parentEars = parent.addComponent<Recorder>();
    // Placed relative to the parent, so it spans z 28.5 to 31.5 and overlaps the enemy from the
    // first step without anything having to move.
    GameObject& child = box("Shield", {0, 0, 0}, {3, 3, 3}, true, &parent);
    Recorder& childEars = child.addComponent<Recorder>();
    Recorder& enemy = box("Enemy", {0, 1, 31}, {1, 1, 1}, true).addComponent<Recorder>();
    frames(3);
    EXPECT_EQ(childEars.count("enter Enemy"), 1);
    EXPECT_EQ(enemy.count("enter Shield"), 1);
    EXPECT_EQ(parentEars.count("enter Enemy"), c.parentHears ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Owners, TriggerCompound,
                         ::testing::Values(CompoundCase{"UnderBody", true, true},
                                           CompoundCase{"UnderMover", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Triggers, MovingTriggerBodyMeetsStaticSolids) {
    GameObject& wall = box("Obstacle", {0, 1, 20}, {4, 4, 1});
    wall.setTag("obstacle");
    Recorder& wallEars = wall.addComponent<Recorder>();
    GameObject& ball = engine.create("Fireball");
    ball.transform().setLocalPosition({0, 1, 10});
    ball.addComponent<SphereCollider>().isTrigger = true;
    Body& b = ball.addComponent<Body>();
    b.useGravity = false;
    b.velocity = {0, 0, 20};
    Recorder& ballEars = ball.addComponent<Recorder>();
    // To pass z = 25 the ball must travel 15 units, 0.75 seconds at its speed, which takes it
    // through the obstacle at 19.5 to 20.5 and out again.
    frames(40);
    EXPECT_GT(ball.transform().position().z, 25.0f) << "a trigger flies through";
    EXPECT_EQ(ballEars.log, (std::vector<std::string>{"enter Obstacle", "exit Obstacle"}));
    EXPECT_EQ(wallEars.log, (std::vector<std::string>{"enter Fireball", "exit Fireball"}));
}

}  // namespace

// A thin zone under a gap, and something crossing it far faster than one fixed step allows: the
// frame time decides how many fixed steps fall between two moves, and none may let it through.
struct SweepCase {
    const char* name;
    float speed;  // units per second, straight down
    float frameTime;
    bool body;  // a free body rather than the robot's mover
};

// Derives from the plain scene, not from Triggers, so that fixture's ground and robot are not in
// the way of the fall.
class TriggerSweep : public PhysicsScene, public ::testing::WithParamInterface<SweepCase> {
protected:
    Recorder& zone() {
        // Spans y -21.5 to -18.5, three units in the direction of the fall.
        GameObject& z = box("KillZone", {0, -20, 0}, {4, 3, 4}, true);
        return z.addComponent<Recorder>();
    }
};

TEST_P(TriggerSweep, FastMoverCannotSkipAThinTrigger) {
    const SweepCase& c = GetParam();
    Recorder& ears = zone();
    GameObject* faller = nullptr;
    CharacterMover* robot = nullptr;
    if (c.body) {
        faller = &engine.create("Bolt");
        faller->transform().setLocalPosition({0, 0, 0});
        faller->addComponent<SphereCollider>().radius = 0.2f;
        Body& b = faller->addComponent<Body>();
        b.useGravity = false;
        b.velocity = {0, -c.speed, 0};
    } else {
        robot = &mover("Robot", {0, 0, 0});
        faller = &robot->gameObject();
    }
    // The slowest case falls a third of a unit per frame and needs about 600 frames to reach -200,
    // so the cap only stops a faller that is stuck.
    for (int i = 0; i < 2000 && faller->transform().position().y > -200.0f; ++i) {
        // Scaled by the frame time, so the speed stays the same at any frame rate. A body needs no
        // such call, as its velocity carries it.
        if (robot) robot->move({0, -c.speed * c.frameTime, 0});
        engine.frame(c.frameTime);
    }
    // Without this, a faller that never got as far as the zone could be mistaken for one that
    // slipped through it.
    EXPECT_LT(faller->transform().position().y, -100.0f) << "it fell past the zone";
    EXPECT_EQ(ears.count("enter " + faller->name), 1);
}

// Only the first case moves less than the zone's thickness per frame, 0.33 units. The others jump
// from about 2.1 (250 at 120 Hz) to 15 units (900 at 60 Hz), and most of those can step right over
// it.
INSTANTIATE_TEST_SUITE_P(Speeds, TriggerSweep,
                         ::testing::Values(SweepCase{"Slow60Hz", 20, 1.0f / 60, false},
                                           SweepCase{"Fast30Hz", 250, 1.0f / 30, false},
                                           SweepCase{"Fast60Hz", 250, 1.0f / 60, false},
                                           SweepCase{"Fast120Hz", 250, 1.0f / 120, false},
                                           SweepCase{"Extreme60Hz", 900, 1.0f / 60, false},
                                           SweepCase{"BodyFast", 400, 1.0f / 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A swept path is the way a thing travelled, not where code put it: a mover set down on the far
// side of a trigger, or sliding past beside it, never enters it.
TEST_F(PhysicsScene, TeleportsAndNearMissesEnterNothing) {
    Recorder& ears = box("Zone", {0, -20, 0}, {4, 3, 4}, true).addComponent<Recorder>();
    CharacterMover& robot = mover("Robot", {0, 0, 0});
    frames(1);
    robot.transform().setPosition({0, -60, 0});  // respawned below, never crossing
    robot.move({0, -0.1f, 0});
    frames(2);
    // This jump back up is a test too: a straight line from the spot below to here would cut the
    // zone's lower corner, at about x = 1.93 where y is -21.5.
    robot.transform().setPosition({3.0f, 0, 0});  // beside the zone, clear of it by half a unit
    frames(1);
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 10 take it down past the zone's full height, each longer than the zone is
        // thick, so the sweep is at work here and must still respect the sideways gap.
        robot.move({0, -10, 0});
        frames(1);
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(ears.log.empty()) << ears.log.front();
}
