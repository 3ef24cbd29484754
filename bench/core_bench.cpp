// Frame loop and template costs of the engine core.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Engine.hpp"
#include "platform/core/Prefab.hpp"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// A replaced operator new takes its memory from malloc, so free is its true partner here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
struct Empty : kv::Component {
    void update() override {}
};
struct AlsoEmpty : kv::Component {
    void update() override {}
};

void FrameWith1000Objects(benchmark::State& state) {
    kv::Engine e;
    for (int i = 0; i < 1000; ++i) {
        kv::GameObject& o = e.create("Object");
        o.addComponent<Empty>();
        o.addComponent<AlsoEmpty>();
    }
    e.awakePending();
    for (int i = 0; i < 10; ++i) e.frame(1.0f / 60);  // reach steady state
    long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        e.frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(frames);
}
BENCHMARK(FrameWith1000Objects);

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
        state.PauseTiming();
        kv::GameObject& o = kv::instantiate(p);
        state.ResumeTiming();
        e.destroyImmediate(o);
    }
}
BENCHMARK(DestroyThreeObjectTemplate);
}  // namespace

BENCHMARK_MAIN();
