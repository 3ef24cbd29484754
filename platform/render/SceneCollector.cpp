#include "platform/render/SceneCollector.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/ShaderVariant.hpp"

namespace kv {

namespace {

// Radius of the sphere around each unit primitive's origin that holds all of it.
constexpr float kMeshRadius[kMeshCount] = {0.8661f, 0.5001f, 1.1181f, 0.7072f, 1.0001f, 7.0711f, 0.7072f};
// Half extents of each unit primitive's box, for how high above the ground it reaches.
constexpr glm::vec3 kMeshHalfExtent[kMeshCount] = {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 1, 0.5f},
                                                   {0.5f, 0.5f, 0.5f}, {0.5f, 1, 0.5f},    {5, 0, 5},
                                                   {0.5f, 0.5f, 0}};

// How much of its own colour a self-lit surface shows regardless of the light.
constexpr float kSelfLitGlow = 0.5f;

// Projected shadows would stretch to the horizon with a low sun; below this they are dropped.
constexpr float kMinSunElevation = 0.15f;

void frustumPlanes(const glm::mat4& m, glm::vec4 out[6]) {
    glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    out[0] = r3 + r0;
    out[1] = r3 - r0;
    out[2] = r3 + r1;
    out[3] = r3 - r1;
    out[4] = r3 + r2;
    out[5] = r3 - r2;
    for (int i = 0; i < 6; ++i) out[i] /= glm::length(glm::vec3(out[i]));
}

}  // namespace

int SceneCollector::bucketOf(Mesh mesh, bool flat, bool coarse, bool mirrored, bool receiver, bool blended) {
    // Blended buckets come last so the batch list is opaque first.
    return (int(blended) * int(kMeshCount) + int(mesh)) * 16 + int(flat) * 8 + int(coarse) * 4 + int(mirrored) * 2 +
           int(receiver);
}

void SceneCollector::collect(Engine& engine, const Options& options, RenderPacket& out) {
    out.clear();
    out_ = &out;
    options_ = options;
    const float aspect = options.aspect;
    lightCount_ = 0;
    if (pending_.capacity() < 2048) {  // room for a busy view from the first frame
        pending_.reserve(2048);
        bucketed_.reserve(2048);
        pendingBucket_.reserve(2048);
        casters_.reserve(2048);
        casterKind_.reserve(2048);
    }
    // Room for every batch there can be, so a kind first seen late in a run never grows the lists,
    // and for as many instances and casters as the lists above hold.
    out.batches.reserve(size_t(kBuckets));
    out.shadowBatches.reserve(size_t(kCasterKinds));
    out.instances.reserve(pending_.capacity() + casters_.capacity());
    pending_.clear();
    pendingBucket_.clear();
    casters_.clear();
    casterKind_.clear();

    Camera* cam = Camera::main();
    if (cam) {
        out.hasCamera = true;
        out.view = cam->viewMatrix();
        out.projection = cam->projectionMatrix(aspect);
        pixelsPerUnit_ = options.imageHeight / (2.0f * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
        out.cameraPosition = cam->transform().position();
        out.cameraForward = glm::normalize(cam->transform().forward());
        out.background = cam->backgroundColor;
        frustumPlanes(out.projection * out.view, planes_);
    }
    out.ambient = glm::vec3(RenderSettings::ambientLight);
    out.fogMode = RenderSettings::fogEnabled ? int(RenderSettings::fogMode) + 1 : 0;
    out.fogColor = glm::vec3(RenderSettings::fogColor);
    out.fogStart = RenderSettings::fogStart;
    out.fogEnd = RenderSettings::fogEnd;
    out.fogDensity = RenderSettings::fogDensity;
    out.shadowPlane = RenderSettings::shadowPlaneHeight;

    // Where fog covers everything to within rounding of an 8-bit channel. Past it a surface is
    // the fog colour; if that is the sky's colour too, it cannot be seen at all.
    fogHidesBeyond_ = std::numeric_limits<float>::infinity();
    glm::vec3 skyVsFog = glm::abs(glm::vec3(out.background) - out.fogColor);
    if (out.hasCamera && out.fogMode != 0 && std::max({skyVsFog.r, skyVsFog.g, skyVsFog.b}) < 0.5f / 255.0f) {
        const float opaque = std::log(512.0f);  // 1 - exp(-x) within half a step of 1/255
        if (out.fogMode == 1) fogHidesBeyond_ = std::max(out.fogEnd, out.fogStart);
        if (out.fogMode == 2 && out.fogDensity > 0) fogHidesBeyond_ = opaque / out.fogDensity;
        if (out.fogMode == 3 && out.fogDensity > 0) fogHidesBeyond_ = std::sqrt(opaque) / out.fogDensity;
    }

    // The sun must be known before instances are sorted into receivers and casters; lights are
    // few, so look for them first in the same order the tree walk would find them.
    for (GameObject* o : engine.objects()) {
        if (lightCount_ >= 2) break;
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto* l = componentAs<Light>(c.get()); l && l->enabled) addLight(*l);
    }
    shadows_ = options.shadows && out.hasCamera && out.lights[0].present && out.lights[0].directional &&
               out.lights[0].direction.y < -kMinSunElevation;
    out.shadows = shadows_;

    if (out.hasCamera)
        for (GameObject* o : engine.objects())
            if (!o->parent() && !o->destroyed() && o->activeInHierarchy()) visit(*o, glm::mat4(1.0f));

    // Into buckets, in the order found within each.
    std::array<uint32_t, kBuckets + 1> start{};
    for (uint16_t b : pendingBucket_) ++start[size_t(b) + 1];
    for (int b = 0; b < kBuckets; ++b) start[size_t(b) + 1] += start[size_t(b)];
    bucketed_.resize(pending_.size());
    {
        std::array<uint32_t, kBuckets> at;
        std::copy(start.begin(), start.end() - 1, at.begin());
        for (size_t i = 0; i < pending_.size(); ++i) bucketed_[at[pendingBucket_[i]]++] = pending_[i];
    }

    // Opaque nearest first, so the depth test spares the pixels behind (a software rasteriser
    // feels every one); blended farthest first, so they layer correctly.
    for (int b = 0; b < kBuckets; ++b) {
        auto first = bucketed_.begin() + start[size_t(b)], last = bucketed_.begin() + start[size_t(b) + 1];
        if (b < kBuckets / 2)
            std::sort(first, last, [](const Pending& x, const Pending& y) { return x.depth < y.depth; });
        else
            std::sort(first, last, [](const Pending& x, const Pending& y) { return x.depth > y.depth; });
    }

    for (int b = 0; b < kBuckets; ++b) {
        const uint32_t first = start[size_t(b)], count = start[size_t(b) + 1] - first;
        if (count == 0) continue;
        Batch batch;
        batch.blended = b >= kBuckets / 2;
        batch.mesh = Mesh((b / 16) % int(kMeshCount));
        batch.flat = (b & 8) != 0;
        batch.coarse = (b & 4) != 0;
        batch.mirrored = (b & 2) != 0;
        batch.receiver = (b & 1) != 0;
        batch.first = uint32_t(out.instances.size());
        batch.count = count;
        for (uint32_t i = first; i < first + count; ++i) out.instances.push_back(bucketed_[i].data);
        out.batches.push_back(batch);
    }

    // The casters, by kind, straight into the packet.
    std::array<uint32_t, kCasterKinds> kindCount{};
    for (uint8_t k : casterKind_) ++kindCount[k];
    std::array<uint32_t, kCasterKinds> at{};
    const size_t castersFirst = out.instances.size();
    uint32_t next = uint32_t(castersFirst);
    for (size_t k = 0; k < size_t(kCasterKinds); ++k) {
        at[k] = next;
        if (kindCount[k] == 0) continue;
        Batch batch;
        batch.mesh = Mesh(k / 4);
        batch.flat = (k & 2) != 0;
        batch.coarse = (k & 1) != 0;
        batch.first = next;
        batch.count = kindCount[k];
        out.shadowBatches.push_back(batch);
        next += kindCount[k];
    }
    out.instances.resize(castersFirst + casters_.size());
    for (size_t i = 0; i < casters_.size(); ++i) out.instances[at[casterKind_[i]]++] = casters_[i];
    out_ = nullptr;
}

void SceneCollector::addLight(const Light& l) {
    if (lightCount_ >= 2) return;
    LightData& d = out_->lights[lightCount_++];
    d.present = true;
    d.directional = l.type == LightType::Directional;
    d.direction = l.direction();
    d.position = l.transform().position();
    d.color = glm::vec3(l.color) * l.intensity;
    d.range = l.range;
}

void SceneCollector::visit(GameObject& o, const glm::mat4& parentWorld) {
    glm::mat4 world = parentWorld * o.transform().localMatrix();
    for (auto& c : o.components())
        if (auto* r = componentAs<MeshRenderer>(c.get()); r && r->enabled) addRenderer(*r, world);
    for (GameObject* child : o.children())
        if (!child->destroyed() && child->activeInHierarchy()) visit(*child, world);
}

void SceneCollector::addRenderer(const MeshRenderer& r, const glm::mat4& world) {
    const Material* m = r.material.get();
    if (!m || m->color.a <= 0.0f) return;

    glm::vec3 c0(world[0]), c1(world[1]), c2(world[2]);
    float det = glm::dot(c0, glm::cross(c1, c2));
    if (det == 0.0f) return;  // squashed flat to nothing

    glm::vec3 centre(world[3]);
    float scale = std::sqrt(std::max({glm::dot(c0, c0), glm::dot(c1, c1), glm::dot(c2, c2)}));
    float radius = kMeshRadius[int(r.mesh)] * scale;
    for (const auto& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) {
            ++out_->culled;
            return;
        }
    const float depth = glm::dot(centre - out_->cameraPosition, out_->cameraForward);
    // Lost in the fog (the same colour as the sky behind it) or smaller than a pixel: not drawn.
    if (depth - radius > fogHidesBeyond_ ||
        (depth > radius && 2.0f * radius * pixelsPerUnit_ < options_.cullBelowPixels * depth)) {
        ++out_->culled;
        return;
    }

    InstanceData d{world, m->color, glm::vec4(0, 0, 0, 1)};
    switch (shaderVariantFor(m->shaderName)) {
        case ShaderVariant::Standard: break;
        case ShaderVariant::Unlit: d.emission.a = 0; break;
        case ShaderVariant::SelfLit: d.emission = glm::vec4(glm::vec3(m->color) * kSelfLitGlow, 1); break;
        case ShaderVariant::HurtFlash: {
            // Ten flashes a second, white then red, bright whatever the light.
            bool white = std::fmod(options_.clock * 10.0, 1.0) < 0.5;
            d.color = white ? glm::vec4(1, 1, 1, m->color.a) : glm::vec4(1, 0.1f, 0.1f, m->color.a);
            d.emission = glm::vec4(0, 0, 0, 0);
            break;
        }
    }
    if (m->emissionEnabled()) d.emission += glm::vec4(glm::vec3(m->emissionColor), 0);

    // Facets and coarse versions exist only where they differ; others keep to one batch.
    const bool round = r.mesh != Mesh::Box && r.mesh != Mesh::Quad && r.mesh != Mesh::Plane;
    const bool flat = round && (r.flatShaded || shaderIsFlat(m->shaderName));
    const bool blended = m->color.a < 0.999f;
    const bool detailed = round || r.mesh == Mesh::Plane;
    const float pixels = 2.0f * radius * pixelsPerUnit_;  // on screen, times the depth
    const bool coarse = detailed && depth > radius && pixels < options_.coarseBelowPixels * depth;
    out_->coarse += coarse;
    pending_.push_back({d, depth});
    pendingBucket_.push_back(uint16_t(bucketOf(r.mesh, flat, coarse, det < 0, shadows_ && r.receiveShadows && !blended, blended)));
    if (shadows_ && r.castShadows && !blended && depth < RenderSettings::shadowDistance) {
        // Only what rises above the ground casts onto it; the ground itself does not.
        const glm::vec3& e = kMeshHalfExtent[int(r.mesh)];
        float top = centre.y + std::abs(c0.y) * e.x + std::abs(c1.y) * e.y + std::abs(c2.y) * e.z;
        if (top > out_->shadowPlane + 0.01f) {
            const bool coarseShadow = coarse || (round && depth > radius && pixels < options_.coarseShadowBelowPixels * depth);
            casters_.push_back({world, glm::vec4(0), glm::vec4(0)});
            casterKind_.push_back(uint8_t(size_t(r.mesh) * 4 + size_t(flat) * 2 + size_t(coarseShadow)));
        }
    }
}

}  // namespace kv
