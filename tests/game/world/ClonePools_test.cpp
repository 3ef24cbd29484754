// Clones built when the run starts: asleep and out of the frame until needed, then in the run as
// a clone built at that moment would be.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "../player/MotorFixture.hpp"
#include "game/common/Spawn.hpp"
#include "game/world/WorldClone.hpp"
#include "platform/physics/BoxCollider.hpp"

using namespace korvane;
using korvane::testing::MotorFixture;

namespace {
// Where each clone was when it woke, and how often clones started.
std::vector<glm::vec3> gWokeAt;
int gStarts = 0;

// A part a component makes for itself once, as a kill sound does its voice.
class Voice : public kv::Component {};

// On an enemy: it wakes, starts, and clones a spark of its own; built ahead, it makes its voice.
class Waker : public kv::Component, public ReadyAhead {
public:
    kv::Prefab spark;
    void clonedTemplates(TemplateList& out) const override { out.push_back(&spark); }
    void getReady() override {
        if (!gameObject().getComponent<Voice>()) gameObject().addComponent<Voice>();
    }
    void awake() override { gWokeAt.push_back(transform().position()); }
    void start() override { ++gStarts; }
};

// On the scene: what it spawns.
class Sender : public kv::Component, public ReadyAhead {
public:
    kv::Prefab enemy;
    void clonedTemplates(TemplateList& out) const override { out.push_back(&enemy); }
};

const kv::Prefab kSpark{"Spark", [](kv::Engine& e) -> kv::GameObject& { return e.create("Spark"); }};
const kv::Prefab kEnemy{"Enemy", [](kv::Engine& e) -> kv::GameObject& {
                            kv::GameObject& o = e.create("Enemy");
                            o.addComponent<Waker>().spark = kSpark;
                            o.addComponent<kv::BoxCollider>().isTrigger = true;
                            e.create("Body", &o);
                            return o;
                        }};

struct AheadFixture : MotorFixture {
    ClonePools* pools = nullptr;
    AheadFixture() {
        gWokeAt.clear();
        gStarts = 0;
        kv::GameObject& manager = engine->create("Pools");
        pools = &manager.addComponent<ClonePools>();
        pools->sizes = [](std::string_view name) -> size_t { return name == "Enemy" ? 2 : name == "Spark" ? 3 : 0; };
        manager.addComponent<Sender>().enemy = kEnemy;
        engine->awakePending();
        frames(1);  // the pools start and build; what they built is put away at the end of the frame
    }
};
}  // namespace

TEST(ClonesAhead, WaitAsleepAndJoinTheRunAsIfBuiltWhenTaken) {
    AheadFixture f;
    EXPECT_EQ(f.pools->waitingCount(), 5u) << "two enemies and, named by them, three sparks";
    EXPECT_TRUE(gWokeAt.empty()) << "asleep until taken";
    EXPECT_EQ(gStarts, 0);

    const size_t objects = f.engine->objects().size();
    kv::GameObject& a = spawn(kEnemy, {1, 2, 30});
    EXPECT_EQ(f.pools->builtCount(), 5u) << "taken, not built";
    EXPECT_EQ(f.engine->objects().size(), objects);
    ASSERT_EQ(gWokeAt.size(), 1u);
    EXPECT_EQ(gWokeAt[0], glm::vec3(1, 2, 30)) << "it wakes where it is placed";
    EXPECT_TRUE(a.getComponent<Voice>()) << "made while it was built ahead";
    // Its tree is the newest in the engine's order, as a clone built now would be.
    const auto& all = f.engine->objects();
    EXPECT_EQ(all[all.size() - 2], &a);
    EXPECT_EQ(all.back(), a.child(0));
    EXPECT_TRUE(a.activeInHierarchy());
    f.frames(1);
    EXPECT_EQ(gStarts, 1) << "it starts in the next start pass";

    spawn(kEnemy, {0, 0, 40});
    EXPECT_EQ(f.pools->builtCount(), 5u);
    spawn(kEnemy, {0, 0, 50});
    EXPECT_EQ(f.pools->builtCount(), 6u) << "past what was built ahead, a new one is built";

    // Given back, a clone is taken again before anything waiting.
    worldDestroy(a);
    f.frames(1);
    EXPECT_EQ(&spawn(kEnemy, {0, 0, 60}), &a);
    EXPECT_EQ(f.pools->builtCount(), 6u);
}

TEST(ClonesAhead, AClonePlacedInTheFrameItWasBuiltIsBuiltAnew) {
    MotorFixture f;
    kv::GameObject& manager = f.engine->create("Pools");
    auto& pools = manager.addComponent<ClonePools>();
    pools.sizes = [](std::string_view name) -> size_t { return name == "Enemy" ? 1 : 0; };
    manager.addComponent<Sender>().enemy = kEnemy;
    f.engine->awakePending();
    pools.start();  // as the start pass would, in this frame: the one built waits to be put away
    kv::GameObject& now = spawn(kEnemy, {0, 0, 10});
    EXPECT_TRUE(now.activeInHierarchy());
    EXPECT_EQ(pools.waitingCount(), 1u);
    EXPECT_EQ(pools.builtCount(), 2u);
    f.frames(1);
    EXPECT_NE(&spawn(kEnemy, {0, 0, 20}), &now);
    EXPECT_EQ(pools.waitingCount(), 0u);
}
