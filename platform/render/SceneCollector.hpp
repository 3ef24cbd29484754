#pragma once
#include <array>
#include <vector>

#include "platform/render/RenderPacket.hpp"

namespace kv {

class Engine;
class GameObject;
class Light;
class MeshRenderer;

// Walks the live object tree once per frame and turns it into a RenderPacket: the main camera,
// the first two enabled lights, fog, and every visible mesh renderer as an instance, grouped
// into batches. Shared by both backends, so headless runs count the same batches.
class SceneCollector {
public:
    // `aspect` is the drawn image's; `clock` drives the hurt flash (real seconds).
    void collect(Engine& engine, float aspect, double clock, bool shadowsWanted, RenderPacket& out);

private:
    struct Pending {
        InstanceData data;
        float depth;  // for sorting blended instances
    };
    static constexpr int kBuckets = int(kMeshCount) * 16;
    static int bucketOf(Mesh mesh, bool flat, bool mirrored, bool receiver, bool blended);

    void visit(GameObject& o, const glm::mat4& parentWorld);
    void addRenderer(const MeshRenderer& r, const glm::mat4& world);
    void addLight(const Light& l);

    std::array<std::vector<Pending>, kBuckets> buckets_;
    std::array<std::vector<InstanceData>, kMeshCount * 2> casters_;
    glm::vec4 planes_[6];
    RenderPacket* out_ = nullptr;
    int lightCount_ = 0;
    double clock_ = 0;
    bool shadows_ = false;
};

}  // namespace kv
