#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"

using namespace kv;

namespace {
struct Counter : Component {
    // Static, so it can still be read once the components are gone. It carries over from test to
    // test and has to be set to 0 before counting.
    static inline int destroyed = 0;
    int awakes = 0, starts = 0, updates = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void update() override { ++updates; }
    void onDestroy() override { ++destroyed; }
};

// The tests rely on this shape: Arm is child 0 and carries the tag, Head is child 1, and the root
// alone has a Counter.
Prefab threePartTemplate() {
    return {"Robot", [](Engine& e) -> GameObject& {
                GameObject& root = e.create("Robot");
                root.addComponent<Counter>();
                e.create("Arm", &root).setTag("RobotLeftHand");
                e.create("Head", &root);
                return root;
            }};
}
}  // namespace

TEST(Objects, HandleTestsFalseOnceDestroyedAtEndOfFrame) {
    Engine e;
    GameObject& o = e.create("Box");
    auto& c = o.addComponent<Counter>();
    Ref<GameObject> handle = o;
    Ref<Counter> compHandle = c;
    e.frame(0.016f);
    e.destroy(o);
    EXPECT_TRUE(handle) << "destroy waits for the end of the frame";
    e.frame(0.016f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(compHandle);
    // A new object reusing the slot must not revive the old handle.
    e.create("Other");
    EXPECT_FALSE(handle);
}

TEST(Objects, DestroyAfterDelayFollowsGameTime) {
    Engine e;
    Ref<GameObject> h = e.create("Dust");
    e.destroy(*h, 0.5f);
    e.time().timeScale = 0.5f;
    // Half speed makes each frame 0.01 s of game time. On real time 0.6 s would have passed here
    // and the object would already be gone.
    for (int i = 0; i < 30; ++i) e.frame(0.02f);  // 0.3 s of game time
    EXPECT_TRUE(h);
    for (int i = 0; i < 25; ++i) e.frame(0.02f);  // 0.55 s
    EXPECT_FALSE(h);
}

TEST(Objects, CloneNamesAfterTemplateAndAwakesOnceThenStartsBeforeUpdate) {
    Engine e;
    // The clone comes back placed and awake, but its start() waits for the next frame.
    GameObject& clone = instantiate(threePartTemplate(), glm::vec3(1, 2, 3));
    EXPECT_EQ(clone.name, "Robot(Clone)");
    EXPECT_EQ(clone.childCount(), 2u);
    EXPECT_EQ(clone.child(1)->name, "Head");
    EXPECT_EQ(clone.child(1)->siblingIndex(), 1);
    EXPECT_EQ(clone.transform().position(), glm::vec3(1, 2, 3));
    auto* c = clone.getComponent<Counter>();
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->starts, 0);
    // start() and the first update() share this frame; the next one adds an update and no second
    // start.
    e.frame(0.016f);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
    e.frame(0.016f);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 2);
}

TEST(Objects, FindByTagAndNameSeesOnlyActiveObjects) {
    Engine e;
    GameObject& robot = instantiate(threePartTemplate());
    EXPECT_EQ(e.findWithTag("RobotLeftHand"), robot.child(0));
    robot.setActive(false);
    EXPECT_EQ(e.findWithTag("RobotLeftHand"), nullptr) << "inactive parent hides the child";
    EXPECT_EQ(e.find("Head"), nullptr);
    robot.setActive(true);
    EXPECT_EQ(e.find("Head"), robot.child(1));
    robot.child(0)->setTag("Level1");
    EXPECT_EQ(e.findWithTag("RobotLeftHand"), nullptr);
    EXPECT_EQ(e.findAllWithTag("Level1").size(), 1u);
}

TEST(Objects, InactiveObjectsAreNotUpdatedAndAwakeWhenFirstShown) {
    Engine e;
    GameObject& panel = e.create("Panel");
    panel.setActive(false);
    auto& c = panel.addComponent<Counter>();
    // Waking what is pending must pass over a component whose object is hidden.
    e.awakePending();
    e.frame(0.016f);
    EXPECT_EQ(c.awakes, 0);
    EXPECT_EQ(c.updates, 0);
    panel.setActive(true);
    // setActive() wakes it within the call, before another frame runs.
    EXPECT_EQ(c.awakes, 1);
    e.frame(0.016f);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 1);
}

// Components waiting to start are looked at again only when something could have changed for
// them: each must still start on the first frame it is shown, under a shown parent too, or
// enabled by a plain write that tells no one.
TEST(Objects, AWaitingComponentStartsOnTheFirstFrameItIsShownOrEnabled) {
    Engine e;
    GameObject& panel = e.create("Panel");
    panel.setActive(false);
    auto& shown = panel.addComponent<Counter>();
    // Active itself and hidden by its parent alone, so showing the panel has to reach the
    // components of its children too.
    auto& child = e.create("Item", &panel).addComponent<Counter>();
    auto& off = e.create("Idle").addComponent<Counter>();
    off.enabled = false;
    // Several idle frames, so the components are no longer new when they are shown or enabled.
    for (int i = 0; i < 5; ++i) e.frame(0.016f);
    EXPECT_EQ(shown.starts + child.starts + off.starts, 0);
    off.enabled = true;
    e.frame(0.016f);
    EXPECT_EQ(off.starts, 1);
    EXPECT_EQ(off.updates, 1);
    // A frame without changes, so that showing the panel is the one thing that can bring the other
    // two to start.
    e.frame(0.016f);
    panel.setActive(true);
    e.frame(0.016f);
    EXPECT_EQ(shown.starts, 1);
    EXPECT_EQ(child.starts, 1);
    EXPECT_EQ(child.updates, 1);
}

// Switched-off components in view wait in a short list of their own; each starts once when it is
// switched on, after others started or one of them went, and one destroyed while waiting is let go.
TEST(Objects, SwitchedOffWaitingComponentsStartOnceWhenSwitchedOn) {
    Engine e;
    Counter* off[3];
    for (auto& c : off) {
        c = &e.create("Off").addComponent<Counter>();
        c->enabled = false;
    }
    GameObject& gone = e.create("Gone");
    gone.addComponent<Counter>().enabled = false;
    for (int i = 0; i < 3; ++i) e.frame(0.016f);
    e.destroy(gone);
    e.frame(0.016f);
    off[1]->enabled = true;
    e.frame(0.016f);
    EXPECT_EQ(off[1]->starts, 1);
    EXPECT_EQ(off[0]->starts + off[2]->starts, 0);
    auto& late = e.create("Late").addComponent<Counter>();
    e.frame(0.016f);
    EXPECT_EQ(late.starts, 1);
    off[0]->enabled = off[2]->enabled = true;
    for (int i = 0; i < 3; ++i) e.frame(0.016f);
    for (auto* c : off) {
        EXPECT_EQ(c->starts, 1);
        EXPECT_EQ(c->awakes, 1);
    }
    EXPECT_EQ(off[0]->updates, 3);
}

TEST(Objects, DestroyingParentDestroysChildrenAndCallsOnDestroy) {
    Engine e;
    GameObject& robot = instantiate(threePartTemplate());
    robot.child(1)->addComponent<Counter>();
    e.awakePending();
    Ref<GameObject> arm = robot.child(0);
    e.frame(0.016f);
    // Clears what earlier tests left in the static count.
    Counter::destroyed = 0;
    // Takes effect without a frame: the handle and the object count are checked right after it.
    e.destroyImmediate(robot);
    EXPECT_FALSE(arm);
    EXPECT_EQ(e.objectCount(), 0u);
    EXPECT_EQ(Counter::destroyed, 2) << "the root's and the child's component";
}

TEST(Objects, ParentingKeepsWorldPositionUnlessAsked) {
    Engine e;
    GameObject& parent = e.create("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    GameObject& a = e.create("A");
    a.transform().setLocalPosition({1, 0, 0});
    a.setParent(&parent);
    EXPECT_EQ(a.transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(a.transform().localPosition(), glm::vec3(-9, 0, 0));
    GameObject& b = e.create("B");
    b.transform().setLocalPosition({1, 0, 0});
    b.setParent(&parent, false);
    EXPECT_EQ(b.transform().position(), glm::vec3(11, 0, 0));
    b.setSiblingIndex(0);
    EXPECT_EQ(parent.child(0), &b);
}

namespace {
// Adds companions when enabled, as a pooled object does when it finds what it needs on reuse.
struct GrowsWhenEnabled : Component {
    int enables = 0;
    void onEnable() override {
        ++enables;
        // Eight additions in a row are likely to make a growing array of components move its
        // storage, which would break a waking loop that holds an iterator or reference into it.
        for (int i = 0; i < 8; ++i) gameObject().addComponent<Counter>();
    }
};
}  // namespace

TEST(Objects, AComponentAddedWhileTheObjectWakesDoesNotBreakTheWaking) {
    Engine e;
    GameObject& o = e.create("Pooled");
    o.setActive(false);
    auto& grower = o.addComponent<GrowsWhenEnabled>();
    // Added after the grower, so the waking loop gets to it once the list has already grown.
    auto& later = o.addComponent<Counter>();
    o.setActive(true);
    EXPECT_EQ(grower.enables, 1);
    EXPECT_EQ(later.awakes, 1) << "a component after the growing one still wakes once";
}

namespace {
struct Shape : Component {};
struct Round : Shape {};
struct Never : Component {};
struct Tagged {
    virtual ~Tagged() = default;
    int mark = 7;
};
struct Both : Tagged, Component {};  // the component part sits past the start of the object
template <int N>
struct Kind : Component {};
template <int... N>
void addKinds(GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Kind<N>>(), ...);
}
}  // namespace

// Lookups answer what dynamic_cast answers, asked in any order, for a type never added, a base,
// a component that is not the first base of its type, and more kinds than the lookup remembers.
TEST(Objects, ComponentLookupsAnswerAsACastWould) {
    Engine e;
    GameObject& many = e.create("Many");
    addKinds(many, std::make_integer_sequence<int, 300>{});
    GameObject& o = e.create("Shapes");
    auto& round = o.addComponent<Round>();
    auto& both = o.addComponent<Both>();
    for (int pass = 0; pass < 2; ++pass) {  // the first pass casts, the second remembers
        EXPECT_EQ(o.getComponent<Never>(), nullptr);
        EXPECT_EQ(many.getComponent<Never>(), nullptr);
        EXPECT_EQ(o.getComponent<Shape>(), &round);
        EXPECT_EQ(o.getComponent<Round>(), &round);
        ASSERT_EQ(o.getComponent<Both>(), &both);
        EXPECT_EQ(o.getComponent<Both>()->mark, 7);
        EXPECT_EQ(many.getComponent<Shape>(), nullptr);
        EXPECT_EQ(many.getComponent<Kind<0>>(), many.components()[0].get());
        EXPECT_EQ(many.getComponent<Kind<299>>(), many.components()[299].get());
        std::vector<Kind<280>*> found;
        many.getComponentsInChildren(found);
        EXPECT_EQ(found.size(), 1u);
    }
    EXPECT_NE(round.typeId(), 0u);
    EXPECT_NE(round.typeId(), both.typeId());
    EXPECT_EQ(round.typeId(), e.create("More").addComponent<Round>().typeId());
}
