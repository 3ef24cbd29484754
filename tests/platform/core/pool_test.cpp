/*
 * Takes object trees out of play and brings them back, first through ObjectPool, then through the
 * engine's own park and rejoin. The pool tests use a prefab that counts its builds, so a reused
 * clone is told from a new one by that count and by its address. The parking tests have each
 * object write its name into one shared log that is cleared before each frame, so the log shows
 * the update order of the last frame. A park takes effect only when a frame ends, so tests run one
 * before they look at the result. The last test checks a long seeded mix of operations against a
 * plain list of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/ObjectPool.hpp"

using namespace kv;

namespace {
// A pooled behaviour: counts its steps, and puts itself back to its first state on reuse.
struct Shot : Component {
    // The counters are not reset on reuse, so they add up over all the lives of a clone; only
    // travelled goes back to 0, in onEnable.
    int awakes = 0, starts = 0, enables = 0, disables = 0, ticks = 0, routineSteps = 0;
    float travelled = 0;
    void awake() override { ++awakes; }
    void start() override { ++starts; }
    void onEnable() override {
        ++enables;
        travelled = 0;
    }
    void onDisable() override { ++disables; }
    void update() override { travelled += 1; }
    void tick() { ++ticks; }
    // The routine never ends by itself, so its count can stand still only when the engine no
    // longer resumes it.
    Routine count() {
        for (;;) {
            ++routineSteps;
            co_await nextFrame();
        }
    }
};

// The builder keeps a reference to built, so that variable must outlive the prefab. The child lets
// a test check that the whole tree comes back, not just its root.
Prefab shotTemplate(int& built) {
    return {"Shot", [&built](Engine& e) -> GameObject& {
                ++built;
                GameObject& root = e.create("Shot");
                root.addComponent<Shot>();
                e.create("Trail", &root);
                return root;
            }};
}

class Pool : public ::testing::Test {
protected:
    void frame() { engine.frame(1.0f / 60); }
    Engine engine;
    int built = 0;
    // Declared after built because the prefab refers to it: members are destroyed in reverse
    // order, so the pool goes first.
    ObjectPool pool{shotTemplate(built)};
};
}  // namespace

TEST_F(Pool, AReleasedCloneIsReusedPlacedAndStartedOnce) {
    GameObject& holder = engine.create("Shots");
    holder.transform().setLocalPosition({0, 10, 0});
    GameObject& first = pool.acquire({1, 0, 0});
    frame();
    pool.release(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(pool.idle(), 1u);
    // A frame spent released: travelled would reach 2 here if the clone were still updated.
    frame();
    Shot& shot = *first.getComponent<Shot>();
    EXPECT_EQ(shot.travelled, 1) << "a released clone is not updated";

    // The holder stands at y = 10, so landing at (0, 0, 5) in the world takes a local position of
    // (0, -10, 5).
    GameObject& again = pool.acquire({0, 0, 5}, glm::quat(1, 0, 0, 0), &holder);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(pool.idle(), 0u);
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_TRUE(again.child(0)->activeInHierarchy());
    EXPECT_EQ(again.parent(), &holder);
    EXPECT_EQ(again.transform().position(), glm::vec3(0, 0, 5)) << "placed in the world, whatever the parent";
    EXPECT_EQ(again.name, "Shot(Clone)");
    frame();
    EXPECT_EQ(shot.travelled, 1) << "onEnable put it back to its first state";
    EXPECT_EQ(shot.awakes, 1);
    // The second life brings no second start, unlike a tree brought back by rejoin, which starts
    // again (see ParkedTree below).
    EXPECT_EQ(shot.starts, 1);
    EXPECT_EQ(shot.enables, 2);
    EXPECT_EQ(shot.disables, 1);

    // With none released, the pool builds another.
    GameObject& second = pool.acquire();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(built, 2);
}

TEST_F(Pool, NothingFromAClonesLastLifeReachesItsNext) {
    GameObject& clone = pool.acquire();
    Shot& shot = *clone.getComponent<Shot>();
    // Handles to the root, its child and a component. The release must end them all at once,
    // although the objects stay in memory and the plain references clone and shot remain usable.
    Ref<GameObject> oldRoot = clone;
    Ref<GameObject> oldTrail = *clone.child(0);
    Ref<Shot> oldShot = shot;
    // Due after 0.1 s, while only one frame of 1/60 s passes before the release, so the call is
    // still waiting then.
    shot.invoke(&Shot::tick, 0.1f);
    shot.startRoutine(shot.count());
    frame();
    // The frame may have stepped the routine already, so later counts are compared with this one
    // and not with 0.
    const int stepsBefore = shot.routineSteps;
    pool.release(clone);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldTrail);
    EXPECT_FALSE(oldShot);
    EXPECT_FALSE(shot.isInvoking(&Shot::tick));

    GameObject& again = pool.acquire();
    ASSERT_EQ(&again, &clone);
    EXPECT_FALSE(oldRoot) << "a handle of the last life must not resolve to the reused clone";
    EXPECT_FALSE(oldShot);
    Ref<GameObject> newRoot = again;
    // Twelve frames make 0.2 s, well past the 0.1 s delay, so an invoke left over from the last
    // life would have fired.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_TRUE(newRoot);
    EXPECT_EQ(shot.ticks, 0) << "the invoke of the last life is gone";
    EXPECT_EQ(shot.routineSteps, stepsBefore) << "the routine of the last life is gone";
}

TEST_F(Pool, DoubleReleasesAndDestroyedClonesAreNeverHandedOut) {
    pool.prewarm(2);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.idle(), 2u);
    GameObject& a = pool.acquire();
    GameObject& b = pool.acquire();
    EXPECT_NE(&a, &b);
    pool.release(a);
    // A second entry for the same clone would let two later acquires hand one object to two
    // callers.
    pool.release(a);
    EXPECT_EQ(pool.idle(), 1u);
    pool.release(b);
    // Destroyed while it lies idle: once the frame has removed it, the pool must neither count it
    // nor hand it out.
    engine.destroy(b);
    frame();
    EXPECT_EQ(pool.idle(), 1u);
    EXPECT_EQ(&pool.acquire(), &a);
    // With a in use and b destroyed nothing is idle, so this acquire needs a third build.
    GameObject& c = pool.acquire();
    EXPECT_EQ(built, 3);
    EXPECT_TRUE(c.activeInHierarchy());
}

namespace {
// Writes its object's name into a shared list at each update.
struct Step : Component {
    // Not owned. build() sets it before any frame runs, because update() writes through it without
    // a check.
    std::vector<std::string>* log = nullptr;
    int starts = 0;
    void start() override { ++starts; }
    void update() override { log->push_back(gameObject().name); }
};

class ParkedTree : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> log;
    GameObject& build(const char* name, GameObject* parent = nullptr) {
        GameObject& o = engine.create(name, parent);
        o.addComponent<Step>().log = &log;
        return o;
    }
    // The log is emptied before each frame, so with n above 1 only the order of the last frame is
    // returned.
    std::vector<std::string> frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            log.clear();
            engine.frame(1.0f / 60);
        }
        return log;
    }
    using Names = std::vector<std::string>;
};
}  // namespace

TEST_F(ParkedTree, GoesAtTheFrameEndAndRejoinsAsABuiltTreeWould) {
    build("Early");
    GameObject& tile = build("Tile");
    GameObject& part = build("Part", &tile);
    frame();
    Ref<GameObject> handle(tile);
    engine.park(tile);
    EXPECT_TRUE(handle) << "parked at the end of the frame, where destroy would remove it";
    EXPECT_EQ(frame(), (Names{"Early", "Tile", "Part"}));
    EXPECT_TRUE(tile.parked());
    EXPECT_TRUE(part.parked());
    EXPECT_FALSE(tile.activeSelf());
    EXPECT_FALSE(handle);

    build("Late");
    EXPECT_EQ(frame(), (Names{"Early", "Late"}));
    // Unlike park, rejoin works at once: the part is active and no longer parked before another
    // frame runs.
    engine.rejoin(tile);
    EXPECT_TRUE(part.activeInHierarchy());
    EXPECT_FALSE(part.parked());
    EXPECT_EQ(frame(), (Names{"Early", "Late", "Tile", "Part"})) << "after what was built before it";
    EXPECT_EQ(engine.objects().back(), &part);
    EXPECT_EQ(part.getComponent<Step>()->starts, 2) << "started again";
}

TEST_F(ParkedTree, APartParkedAloneComesBackWithItsTreeAndKeepsItsOwnFlag) {
    GameObject& tile = build("Tile");
    GameObject& part = build("Part", &tile);
    frame();
    // The delay of 0.5 s is 30 frames. After 15 the part still runs; after 35 it is parked, so the
    // last of those frames logs the tile alone.
    engine.park(part, 0.5f);
    frame(15);
    EXPECT_FALSE(part.parked()) << "not before its delay";
    EXPECT_EQ(frame(20), (Names{"Tile"}));
    EXPECT_TRUE(part.parked());
    EXPECT_TRUE(tile.activeSelf());

    engine.park(tile);
    frame();
    // Parking the part alone turned off its own active flag. Rejoining the tile ends the parked
    // state of both but leaves that flag off, so the part is not updated until setActive.
    engine.rejoin(tile);
    EXPECT_FALSE(part.parked());
    EXPECT_FALSE(part.activeSelf()) << "the caller decides whether the part shows";
    EXPECT_EQ(frame(), (Names{"Tile"}));
    part.setActive(true);
    EXPECT_EQ(frame(), (Names{"Tile", "Part"}));
}

// What waits to start (a spare in a pool, a panel not yet shown) is stepped, once started, at the
// place it was built or came back from the pool in, not at the time it started.
TEST_F(ParkedTree, ObjectsShownLateStepInTheOrderTheyWereBuilt) {
    GameObject& a = build("A");
    a.setActive(false);
    build("B");
    GameObject& c = build("C");
    c.setActive(false);
    EXPECT_EQ(frame(), (Names{"B"}));
    c.setActive(true);
    EXPECT_EQ(frame(), (Names{"B", "C"}));
    // A starts last of the three yet steps first; adding objects to the update order as they start
    // would give B, C, A.
    a.setActive(true);
    EXPECT_EQ(frame(), (Names{"A", "B", "C"}));

    engine.park(a);
    frame();
    GameObject& d = build("D");
    d.setActive(false);
    // A takes a new place here, after D has taken its own, so D steps ahead of A even though it
    // starts later.
    engine.rejoin(a);
    EXPECT_EQ(frame(), (Names{"B", "C", "A"}));
    d.setActive(true);
    EXPECT_EQ(frame(), (Names{"B", "C", "D", "A"})) << "built before A came back";
}

// Many trees parked, brought back, built, destroyed and retagged in a seeded order: the object
// list, a tag's list and the update order stay those of a list where a tree that comes back is
// taken out and put at the end, as if built then.
TEST_F(ParkedTree, ListsKeepTheirOrderThroughManyParksAndRejoins) {
    struct Tree {
        GameObject* root;
        std::vector<std::string> names;  // root first, in the order built
        // Both turn true only after the frame that carries out the request; parked turns false as
        // soon as the tree rejoins.
        bool parked = false, gone = false;
        int tagTurn = 0;  // when it last joined its tag's list
    };
    std::vector<Tree> trees;
    // Parked trees keep their place here, as they do in engine.objects(); names are taken out only
    // on a destroy or a rejoin.
    Names model;  // every object's name, in the order the lists should hold them
    int turns = 0;
    // The fixed seed gives the same sequence on each run, so a failing step can be reached again.
    std::mt19937 rng(7);
    auto pick = [&rng](size_t n) { return size_t(rng() % n); };
    auto plant = [&] {
        const std::string name = "T" + std::to_string(trees.size());
        Tree t{&build(name.c_str()), {name}};
        if (trees.size() % 3 == 0) t.root->setTag("Even");
        t.tagTurn = ++turns;
        // Up to two children, numbered downwards, each with a child of its own about half the
        // time. A full T4 could read T4, T4.2, T4.2g, T4.1, which is also the order of the build
        // calls.
        for (size_t c = pick(3); c > 0; --c) {
            t.names.push_back(name + "." + std::to_string(c));
            GameObject& child = build(t.names.back().c_str(), t.root);
            if (pick(2) == 0) {  // built before its parent's later siblings
                t.names.push_back(t.names.back() + "g");
                build(t.names.back().c_str(), &child);
            }
        }
        model.insert(model.end(), t.names.begin(), t.names.end());
        trees.push_back(std::move(t));
    };
    auto drop = [&](const Tree& t) {
        // Names are unique, so find meets the right entry; each must still be in the model, since
        // erasing end() is not allowed.
        for (const std::string& n : t.names) model.erase(std::find(model.begin(), model.end(), n));
    };
    for (int i = 0; i < 30; ++i) plant();
    for (int step = 0; step < 700; ++step) {
        const size_t which = pick(trees.size());
        // These point into trees, whose elements may move when it grows. That holds because a step
        // that sets one of them plants nothing.
        Tree* parking = nullptr;
        Tree* leaving = nullptr;
        // Of eight equal draws one plants, one destroys, one retags and the other five park or
        // rejoin, depending on the tree's state. A draw that lands on a destroyed tree changes
        // nothing.
        switch (pick(8)) {
            case 0: plant(); break;
            case 1:
                if (!trees[which].gone && !trees[which].parked) {
                    engine.destroy(*trees[which].root);
                    leaving = &trees[which];
                }
                break;
            case 2:
                if (!trees[which].gone) {
                    Tree& t = trees[which];
                    t.root->setTag(t.root->tag() == "Even" ? "Untagged" : "Even");
                    // A changed tag puts the tree at the end of its new list. A parked tree may be
                    // retagged too; its rejoin then gives it a later turn.
                    t.tagTurn = ++turns;
                }
                break;
            default: {
                Tree& t = trees[which];
                if (t.gone) break;
                if (t.parked) {
                    engine.rejoin(*t.root);
                    t.parked = false;
                    t.tagTurn = ++turns;
                    drop(t);
                    model.insert(model.end(), t.names.begin(), t.names.end());
                } else {
                    engine.park(*t.root);
                    parking = &t;
                }
            }
        }
        // The names the coming frame should update. A tree parked or destroyed in this step still
        // counts, as it leaves only when that frame ends. Sorting by place in the model is needed
        // because trees stays in planting order.
        Names shown;
        for (const Tree& t : trees)
            if (!t.gone && !t.parked) shown.insert(shown.end(), t.names.begin(), t.names.end());
        std::sort(shown.begin(), shown.end(), [&](const std::string& a, const std::string& b) {
            return std::find(model.begin(), model.end(), a) < std::find(model.begin(), model.end(), b);
        });
        ASSERT_EQ(frame(), shown) << "update order at step " << step;
        if (parking) parking->parked = true;
        if (leaving) {
            leaving->gone = true;
            drop(*leaving);
        }
        Names listed, tagged, expectTagged;
        for (const GameObject* o : engine.objects()) listed.push_back(o->name);
        ASSERT_EQ(listed, model) << "object list at step " << step;
        ASSERT_EQ(engine.objectCount(), model.size());
        for (const GameObject* o : engine.findAllWithTag("Even")) tagged.push_back(o->name);
        // Only roots are ever tagged, so one name per tree is expected. A parked tree is absent
        // from the tag's list although it stays in the object list.
        std::vector<const Tree*> even;
        for (const Tree& t : trees)
            if (!t.gone && !t.parked && t.root->tag() == "Even") even.push_back(&t);
        std::sort(even.begin(), even.end(), [](const Tree* a, const Tree* b) { return a->tagTurn < b->tagTurn; });
        for (const Tree* t : even) expectTagged.push_back(t->names[0]);
        ASSERT_EQ(tagged, expectTagged) << "tag list at step " << step;
    }
}
