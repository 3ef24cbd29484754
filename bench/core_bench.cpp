// Frame loop and template costs of the engine core.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"
#include "tests/support/AllocationCounter.hpp"

namespace {
// Its update is empty but still overridden, so each instance costs the engine one call per frame
// and adds no work of its own to the timing.
struct Empty : kv::Component {
    void update() override {}
};
struct AlsoEmpty : kv::Component {
    void update() override {}
};

// Two components on each of 1000 objects make 2000 empty updates a frame.
void FrameWith1000Objects(benchmark::State& state) {
    kv::Engine e;
    for (int i = 0; i < 1000; ++i) {
        kv::GameObject& o = e.create("Object");
        o.addComponent<Empty>();
        o.addComponent<AlsoEmpty>();
    }
    e.awakePending();
    for (int i = 0; i < 10; ++i) e.frame(1.0f / 60);  // reach steady state
    // Read after the ten warm-up frames, so allocations from building the scene stay out of the
    // average: 600 allocations over 300 timed frames would report 2.
    long before = korvane::allocations::count();
    long frames = 0;
    for (auto _ : state) {
        e.frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(korvane::allocations::count() - before) / double(frames);
}
BENCHMARK(FrameWith1000Objects);

// One clone costs three object creations and one component, since the two children carry none.
kv::Prefab threeObjects() {
    return {"Enemy", [](kv::Engine& e) -> kv::GameObject& {
                kv::GameObject& root = e.create("Enemy");
                root.addComponent<Empty>();
                e.create("Body", &root);
                e.create("Head", &root);
                return root;
            }};
}

void CloneThreeObjectTemplate(benchmark::State& state) {
    kv::Engine e;
    kv::Prefab p = threeObjects();
    std::vector<kv::GameObject*> made;
    // Room for 1048576 pointers, so up to that many clones the vector never reallocates inside the
    // timed loop.
    made.reserve(1 << 20);
    for (auto _ : state) made.push_back(&kv::instantiate(p, glm::vec3(0, 0, 5)));
    for (auto* o : made) e.destroy(*o);
    e.frame(0.0f);
}
BENCHMARK(CloneThreeObjectTemplate);

void DestroyThreeObjectTemplate(benchmark::State& state) {
    kv::Engine e;
    kv::Prefab p = threeObjects();
    for (auto _ : state) {
        // Building the tree is kept off the clock, so only destroyImmediate is timed, and the
        // scene never holds more than one tree.
        state.PauseTiming();
        kv::GameObject& o = kv::instantiate(p);
        state.ResumeTiming();
        e.destroyImmediate(o);
    }
}
BENCHMARK(DestroyThreeObjectTemplate);

// A pool's tree put away and taken back in a scene of `range(0)` other objects: what a rejoin
// costs should not grow with the scene.
void ParkAndRejoinInACrowd(benchmark::State& state) {
    kv::Engine e;
    struct Still : kv::Component {};  // leaves the update list at its first frame
    for (long i = 0; i < state.range(0); ++i) e.create("Object").addComponent<Still>();
    kv::Prefab p = threeObjects();
    std::vector<kv::GameObject*> trees;
    for (int i = 0; i < 64; ++i) {
        trees.push_back(&kv::instantiate(p));
        e.park(*trees.back());
    }
    e.frame(1.0f / 60);
    size_t next = 0;
    for (auto _ : state) {
        // Takes the 64 trees in turn; the 65th pass comes back to the first.
        kv::GameObject& t = *trees[next++ % trees.size()];
        e.rejoin(t);
        // Parking the tree again leaves all 64 parked for the next pass, so the scene stays the
        // same size throughout.
        e.park(t);
        e.frame(1.0f / 60);
    }
}
BENCHMARK(ParkAndRejoinInACrowd)->Arg(1000)->Arg(4000);
}  // namespace

BENCHMARK_MAIN();
