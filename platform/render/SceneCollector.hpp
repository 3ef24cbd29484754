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
    struct Options {
        float aspect = 16.0f / 9.0f;  // of the drawn image
        float imageHeight = 720;      // pixels the 3D scene is drawn at
        double clock = 0;             // real seconds; drives the hurt flash
        bool shadows = false;         // the quality level draws them
        float coarseBelowPixels = 40; // round shapes smaller than this on screen use coarse geometry
        // A shadow is a flat dark outline on the ground, with no shading to give facets away:
        // round casters up to this size cast it from the coarse geometry.
        float coarseShadowBelowPixels = 80;
        float cullBelowPixels = 1;    // things smaller than this on screen are not drawn
    };
    void collect(Engine& engine, const Options& options, RenderPacket& out);

private:
    struct Pending {
        InstanceData data;
        float depth;  // for sorting blended instances
    };
    static constexpr int kBuckets = int(kMeshCount) * 32;
    static int bucketOf(Mesh mesh, bool flat, bool coarse, bool mirrored, bool receiver, bool blended);

    void visit(GameObject& o, const glm::mat4& parentWorld);
    void addRenderer(const MeshRenderer& r, const glm::mat4& world);
    void addLight(const Light& l);

    static constexpr int kCasterKinds = int(kMeshCount) * 4;
    // What the walk finds goes into one list with its bucket (and one for the casters), ordered
    // into buckets after it: one list's room serves every mix of buckets, so a frame whose mix is
    // new allocates nothing. Kept with their capacity from frame to frame.
    std::vector<Pending> pending_, bucketed_;
    std::vector<uint16_t> pendingBucket_;
    std::vector<InstanceData> casters_;
    std::vector<uint8_t> casterKind_;
    glm::vec4 planes_[6];
    RenderPacket* out_ = nullptr;
    int lightCount_ = 0;
    Options options_;
    float pixelsPerUnit_ = 0;
    float fogHidesBeyond_ = 0;  // depth past which nothing can be told from the sky  // on screen, for something one unit in front of the camera
    bool shadows_ = false;
};

}  // namespace kv
