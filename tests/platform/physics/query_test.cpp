#include <algorithm>
#include <string>

#include "PhysicsScene.hpp"

using namespace kv;
using namespace kv::test;

namespace {

class Queries : public PhysicsScene {};

struct RayCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 capsule
    float distance;
    glm::vec3 normal;
};

class RaycastShapes : public Queries, public ::testing::WithParamInterface<RayCase> {};

// The target sits at z = 10 with a half thickness of 0.5 towards the ray.
TEST_P(RaycastShapes, HitsTheNearSurface) {
    const RayCase& c = GetParam();
    GameObject& o = engine.create("Target");
    o.transform().setLocalPosition({0, 1, 10});
    if (c.shape == 0) o.addComponent<BoxCollider>().size = {1, 1, 1};
    if (c.shape == 1) o.addComponent<SphereCollider>().radius = 0.5f;
    if (c.shape == 2) {
        auto& cap = o.addComponent<CapsuleCollider>();
        cap.radius = 0.5f;
        cap.height = 3;
    }
    frames(1);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object, &o);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 0, 1}, hit, 9.0f)) << "beyond max distance";
    EXPECT_FALSE(world.raycast({0, 1, 0}, {0, 0, -1}, hit)) << "behind the ray";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RaycastShapes,
                         ::testing::Values(RayCase{"Box", 0, 9.5f, {0, 0, -1}}, RayCase{"Sphere", 1, 9.5f, {0, 0, -1}},
                                           RayCase{"Capsule", 2, 9.5f, {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, RaycastTakesTheNearestAndHonoursMaskAndTriggers) {
    GameObject& near = box("Near", {0, 0, 5}, {1, 1, 1});
    near.layer = 3;
    box("Trigger", {0, 0, 2}, {1, 1, 1}, true);
    GameObject& far = box("Far", {0, 0, 9}, {1, 1, 1});
    box("Wide", {0, 0, 80}, {1, 1, 40});  // long along z: kept outside the sorted window
    frames(1);
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit length
    EXPECT_EQ(hit.object, &near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kInfinity, ~(1u << 3)));
    EXPECT_EQ(hit.object, &far);
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, 0u) == false) << "empty mask";
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, hit, PhysicsWorld::kInfinity, PhysicsWorld::kAllLayers, true));
    EXPECT_EQ(hit.object->name, "Trigger");
    ASSERT_TRUE(world.raycast({0, 0, 20}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.object->name, "Wide");
    EXPECT_NEAR(hit.distance, 40.0f, 1e-3f);
    EXPECT_FALSE(world.raycast({0, 0, 80}, {0, 0, 1}, hit)) << "a ray from inside a collider does not hit it";
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction";
}

TEST_F(Queries, OverlapsFindWhatTheyTouch) {
    box("A", {0, 0, 0}, {1, 1, 1});
    box("B", {3, 0, 0}, {1, 1, 1});
    box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    GameObject& hidden = box("Hidden", {0, 0, 0}, {1, 1, 1});
    hidden.setActive(false);
    frames(1);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->gameObject().name);
        std::sort(n.begin(), n.end());
        return n;
    };
    EXPECT_EQ(names(world.overlapSphere({1.5f, 0, 0}, 1.1f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(world.overlapSphere({1.5f, 0, 0}, 0.9f)), std::vector<std::string>{});
    EXPECT_EQ(names(world.overlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}, PhysicsWorld::kAllLayers, true)),
              (std::vector<std::string>{"A", "Zone"}));
}

TEST_F(Queries, QueriesSeeObjectsPlacedThisFrame) {
    GameObject& o = box("Tile", {0, 0, 0}, {1, 1, 1});
    frames(1);
    o.transform().setLocalPosition({0, 0, 50});
    engine.frame(0.005f);  // a short frame: no physics step ran
    EXPECT_EQ(world.overlapSphere({0, 0, 50}, 0.6f).size(), 1u);
}

// Shapes are kept between steps: whatever they are made from must still reach the queries, a
// parent's move as much as the collider's own fields.
TEST_F(Queries, KeptShapesFollowEveryChange) {
    GameObject& parent = engine.create("Parent");
    GameObject& o = box("Tile", {0, 0, 0}, {1, 1, 1}, false, &parent);
    auto& c = *o.getComponent<BoxCollider>();
    frames(1);
    ASSERT_EQ(world.overlapSphere({0, 0, 3}, 0.1f).size(), 0u);
    c.size = {1, 1, 7};
    frames(1);
    EXPECT_EQ(world.overlapSphere({0, 0, 3}, 0.1f).size(), 1u) << "a larger box";
    c.center = {0, 0, 20};
    frames(1);
    EXPECT_EQ(world.overlapSphere({0, 0, 3}, 0.1f).size(), 0u) << "a box moved off its object";
    EXPECT_EQ(world.overlapSphere({0, 0, 23}, 0.1f).size(), 1u);
    parent.transform().setLocalPosition({0, 10, 0});
    frames(1);
    EXPECT_EQ(world.overlapSphere({0, 10, 23}, 0.1f).size(), 1u) << "a parent moved";
    EXPECT_EQ(world.overlapSphere({0, 0, 23}, 0.1f).size(), 0u);
}

// The colliders are walked in order of where they begin along the track: one that began long
// before the spot asked about, with short ones between, must still be found at its far end.
TEST_F(Queries, AShapeIsFoundAtItsFarEndPastShortOnesBegunSince) {
    box("Slab", {0, 0, 6}, {1, 1, 12});  // z 0 to 12
    std::vector<GameObject*> studs;
    for (int i = 1; i <= 10; ++i) studs.push_back(&box("Stud" + std::to_string(i), {5, 0, float(i)}, {0.5f, 0.5f, 0.5f}));
    GameObject& rail = box("Rail", {20, 0, 30}, {1, 1, 60});  // longer than any walk's stretch: kept apart
    frames(1);
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (auto* c : cs) n.push_back(c->gameObject().name);
        return n;
    };
    EXPECT_EQ(names(world.overlapSphere({0, 0, 11.5f}, 0.1f)), std::vector<std::string>{"Slab"});
    EXPECT_EQ(names(world.overlapSphere({0, 0, 12.4f}, 0.5f)), std::vector<std::string>{"Slab"}) << "touching its end";
    EXPECT_EQ(names(world.overlapSphere({0, 0, 12.6f}, 0.5f)), std::vector<std::string>{}) << "past its end";
    EXPECT_EQ(names(world.overlapSphere({20, 0, 59}, 0.1f)), std::vector<std::string>{"Rail"});
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 20}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.object->name, "Slab");
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);

    // Only what moved since is looked at again: the slab's far end must still be reached from past
    // the studs that move behind it, and the rail found where it was moved to.
    for (int step = 0; step < 6; ++step) {
        GameObject& stud = *studs[size_t(step)];
        stud.transform().setLocalPosition(stud.transform().localPosition() + glm::vec3(0, 0, 3.5f));
        rail.transform().setLocalPosition({20, 0, 31.0f + float(step)});
        frames(1);
        EXPECT_EQ(names(world.overlapSphere({0, 0, 11.5f}, 0.1f)), std::vector<std::string>{"Slab"}) << step;
        EXPECT_EQ(names(world.overlapSphere({20, 0, 60.5f + float(step)}, 0.1f)), std::vector<std::string>{"Rail"}) << step;
    }
}

// Queries answer in order of where the colliders begin along z, and colliders that begin at the
// same z keep the order they had, the newest last: what a query finds first depends on it. A
// fixed-seed shuffle of boxes on whole z (so many begin together) is moved, destroyed and added
// to every step, while a body flies along them and is re-sorted each step, and each step the
// order must be a stable sort of the step before it.
TEST_F(Queries, OrderIsByLowZWithTiesKeptAsTheyWereThroughMovesRemovalsAndNewOnes) {
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<GameObject*> expected;  // the boxes, in the order the last step left them
    int made = 0;
    auto addBox = [&] {
        GameObject& o = box("Box" + std::to_string(made++), {5, 0, float(next(8))}, {1, 1, 1});
        expected.push_back(&o);
    };
    for (int i = 0; i < 12; ++i) addBox();
    GameObject& flyer = engine.create("Flyer");
    flyer.transform().setLocalPosition({0, 0, -2});
    flyer.addComponent<SphereCollider>().radius = 0.05f;
    Body& body = flyer.addComponent<Body>();
    body.useGravity = false;
    body.velocity = {0, 0, 12};  // passes every box within the run
    frames(1);
    auto lowZ = [](const GameObject* o) { return o->transform().localPosition().z - 0.5f; };
    for (int step = 0; step < 60; ++step) {
        for (int k = 0; k < 3; ++k) {
            const float z = float(next(8));
            Transform& t = expected[next(uint32_t(expected.size()))]->transform();
            t.setLocalPosition({t.localPosition().x, t.localPosition().y, z});
        }
        if (step % 4 == 1) {
            const size_t gone = next(uint32_t(expected.size()));
            engine.destroy(*expected[gone]);  // at the end of the frame
            frames(1);
            expected.erase(expected.begin() + long(gone));
        }
        if (step % 3 == 2) addBox();
        frames(1);
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const GameObject* a, const GameObject* b) { return lowZ(a) < lowZ(b); });
        std::vector<std::string> want, got;
        for (auto* o : expected) want.push_back(o->name);
        for (auto* c : world.overlapBox({0, 0, 0}, {100, 100, 100}))
            if (&c->gameObject() != &flyer) got.push_back(c->gameObject().name);
        ASSERT_EQ(got, want) << "step " << step;
        // Its shape moved with it, in its own place among the others.
        const auto near = world.overlapSphere(flyer.transform().position(), 0.01f);
        ASSERT_EQ(near.size(), 1u) << "step " << step;
        EXPECT_EQ(&near[0]->gameObject(), &flyer);
    }
}

}  // namespace
