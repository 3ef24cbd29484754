#include "platform/render/Shaders.hpp"

#include <algorithm>
#include <string>

namespace kv::shaders {

namespace {

const char* kInstanceInputs = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aEmission;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec2 uFogRamp;  // depth in front of the camera to the fog coordinate: scale, offset
out highp float vFog;
float fogCoordinate(vec3 world) {
    return dot(world - uCameraPosition, uCameraForward) * uFogRamp.x + uFogRamp.y;
}
)";

// Fog by depth in front of the camera. The vertices carry the depth already scaled and offset
// for the mode: that is linear across a triangle, so it interpolates exactly even on long ground
// tiles, and a fragment is left with the clamp or the exponential. The mode is compiled in: a
// software rasteriser evaluates every branch of a uniform test, and every instruction a fragment
// runs counts, here, on the biggest surfaces of the picture.
const char* kFog = R"(
uniform vec3 uFogColor;
in highp float vFog;
float fogAmount() {
#if FOG_MODE == 3
    return 1.0 - exp(-vFog * vFog);
#elif FOG_MODE == 2
    return 1.0 - exp(-vFog);
#elif FOG_MODE == 1
    return clamp(vFog, 0.0, 1.0);
#else
    return 0.0;
#endif
}
)";

// FOG_MODE must be defined before kFog is appended, since its #if tests pick the formula; a mode
// outside 1 to 3 gives no fog. Linear fog from 10 to 30 yields 0.5 at depth 20.
std::string fragmentHeader(int fogMode) {
    return "#version 300 es\n#define FOG_MODE " + std::to_string(fogMode) + "\nprecision mediump float;\n";
}

}  // namespace

glm::vec2 fogRamp(int fogMode, float start, float end, float density) {
    switch (fogMode) {
        case 1: {
            const float scale = 1.0f / std::max(end - start, 1e-4f);
            return {scale, -start * scale};
        }
        case 2:
        case 3: return {density, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

// Lighting runs per vertex: faceted meshes carry face normals, and a software rasteriser
// spends its time on fragments, which then only add fog.
std::string sceneVertex() {
    return std::string(kInstanceInputs) + R"(
uniform vec3 uAmbient;
uniform vec4 uLightVector[2];  // directional: towards the light, w 0; point: position, w 1
uniform vec3 uLightColor[2];   // zero when there is no such light
uniform float uLightRange[2];
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Cofactor matrix: the inverse transpose up to a scale, so non-uniform scale keeps normals right.
    vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    vec3 n = normalize(cofactor * aNormal) * sign(dot(c0, cofactor[0]));
    vec3 light = uAmbient;
    for (int i = 0; i < 2; ++i) {
        vec3 L = uLightVector[i].xyz - world.xyz * uLightVector[i].w;
        float fade = 1.0;
        if (uLightVector[i].w > 0.5) {
            float d = length(L);
            L /= max(d, 1e-4);
            float x = clamp(1.0 - d / uLightRange[i], 0.0, 1.0);
            fade = x * x;
        }
        light += uLightColor[i] * max(dot(n, L), 0.0) * fade;
    }
    vColor = vec4(aColor.rgb * mix(vec3(1.0), light, aEmission.a) + aEmission.rgb, aColor.a);
    vFog = fogCoordinate(world.xyz);
    gl_Position = uViewProjection * world;
}
)";
}

std::string sceneFragment(int fogMode) {
    return fragmentHeader(fogMode) + "in vec4 vColor;\n" + kFog +
           R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(vColor.rgb, uFogColor, fogAmount()), vColor.a);
}
)";
}

// Each caster flattened onto the ground plane along the sun's direction.
std::string shadowVertex() {
    return std::string(kInstanceInputs) + R"(
uniform vec3 uSunDirection;  // where the light travels, pointing down
uniform float uPlane;
out float vHeight;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vHeight = world.y - uPlane;
    float t = max(vHeight, 0.0) / max(-uSunDirection.y, 1e-3);
    vec3 p = world.xyz + uSunDirection * t;
    vFog = fogCoordinate(p);
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";
}

std::string shadowFragment(int fogMode) {
    return fragmentHeader(fogMode) + kFog + R"(
uniform float uStrength;
in highp float vHeight;
out vec4 fragColor;
void main() {
    // What lies on the ground or below it (the ground itself) casts nothing onto it.
    if (vHeight < 0.01) discard;
    fragColor = vec4(0.0, 0.0, 0.0, uStrength * (1.0 - fogAmount()));
}
)";
}

std::string uiVertex() {
    return R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // drawable pixels, origin top-left
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
// A quad has one colour at all four corners: not interpolated, which a software rasteriser
// would otherwise do at every pixel of every panel.
flat out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
}

// Draws any interface quad: a flat quad's corners carry a negative u and take their colour alone.
std::string uiFragment() {
    return R"(#version 300 es
precision mediump float;
in vec2 vUv;
flat in vec4 vColor;
uniform sampler2D uAtlas;  // white, with the glyphs' coverage as alpha
out vec4 fragColor;
void main() {
    vec4 glyph = texture(uAtlas, vUv);
    fragColor = vUv.x < 0.0 ? vColor : vColor * glyph;
}
)";
}

// Flat quads only: no sample of the atlas at each of their pixels.
std::string uiFlatFragment() {
    return R"(#version 300 es
precision mediump float;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";
}

}  // namespace kv::shaders
