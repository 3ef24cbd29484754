/*
 * Covers the plain data side of rendering: materials and their keywords, the mapping from shader
 * names to variants, the fog formula and the quality levels. None of it needs a renderer or a
 * window. RenderSettings and QualitySettings are static, so those tests leave them back at default
 * fog and at level 0.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/ShaderVariant.hpp"

namespace kv {
namespace {

TEST(Material, KeywordsSwitchOnAndOffIndependently) {
    auto m = Material::create("robot", {0.8f, 0.2f, 0.2f, 1});
    EXPECT_FALSE(m->isKeywordEnabled("_EMISSION"));
    m->enableKeyword("_EMISSION");
    m->enableKeyword("_DETAIL");
    EXPECT_TRUE(m->isKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m->emissionEnabled());
    m->disableKeyword("_EMISSION");
    EXPECT_FALSE(m->isKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(m->emissionEnabled());
    EXPECT_TRUE(m->isKeywordEnabled("_DETAIL"));
    m->disableKeyword("_NOT_THERE");  // harmless
    EXPECT_TRUE(m->isKeywordEnabled("_DETAIL"));
}

TEST(Material, SharedChangesReachEveryHolderButACloneStandsAlone) {
    auto shared = Material::create("ground", {0.2f, 0.5f, 0.2f, 1});
    std::shared_ptr<Material> tileA = shared, tileB = shared;
    // The copy is taken before the changes below, so it must still show the original colour, the
    // Standard shader and no keyword.
    auto own = shared->clone();
    shared->color = {1, 0, 0, 1};
    shared->shaderName = "HurtFlash";
    shared->enableKeyword("_EMISSION");
    EXPECT_EQ(tileB->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(tileA->shaderName, "HurtFlash");
    EXPECT_EQ(own->color, glm::vec4(0.2f, 0.5f, 0.2f, 1));
    EXPECT_EQ(own->shaderName, "Standard");
    EXPECT_FALSE(own->emissionEnabled());
    // Turning the keyword on in the clone and off in the original shows that the two keep separate
    // keyword sets.
    own->enableKeyword("_EMISSION");
    shared->disableKeyword("_EMISSION");
    EXPECT_TRUE(own->emissionEnabled());
}

TEST(ShaderVariant, NamesMapOntoTheRenderersPrograms) {
    struct Case {
        const char* name;
        ShaderVariant variant;
        bool flat;
    };
    // Of these names only Flat asks for faceted shading, and it still uses the Standard program. A
    // name that is not known, such as SomethingElse, falls back to Standard.
    const Case cases[] = {
        {"Standard", ShaderVariant::Standard, false},
        {"Flat", ShaderVariant::Standard, true},
        {"Unlit", ShaderVariant::Unlit, false},
        {"Unlit/Color", ShaderVariant::Unlit, false},
        {"HurtFlash", ShaderVariant::HurtFlash, false},
        {"Mobilex/Standard", ShaderVariant::Standard, false},
        {"Legacy Shaders/Self-Illumin/Diffuse", ShaderVariant::SelfLit, false},
        {"", ShaderVariant::Standard, false},
        {"SomethingElse", ShaderVariant::Standard, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shaderVariantFor(c.name), c.variant) << c.name;
        EXPECT_EQ(shaderIsFlat(c.name), c.flat) << c.name;
    }
}

TEST(RenderSettings, FogFactorByMode) {
    RenderSettings::reset();
    EXPECT_EQ(RenderSettings::fogFactor(100), 0.0f) << "fog off";
    RenderSettings::fogEnabled = true;
    RenderSettings::fogStart = 10;
    RenderSettings::fogEnd = 30;
    struct Case {
        FogMode mode;
        float distance, expected;
    };
    RenderSettings::fogDensity = 0.1f;
    // Linear fog is the distance's place between start and end, clamped to 0..1: (20 - 10) / (30 -
    // 10) = 0.5. Exponential is 1 - exp(-density * distance), here 0.1 * 10 = 1; the squared mode
    // squares that product first, so 0.1 * 5 = 0.5 gives 0.25.
    const Case cases[] = {
        {FogMode::Linear, 5, 0},          {FogMode::Linear, 20, 0.5f},
        {FogMode::Linear, 40, 1},         {FogMode::Exponential, 10, 1 - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 10, 1 - std::exp(-1.0f)},
        {FogMode::ExponentialSquared, 5, 1 - std::exp(-0.25f)},
    };
    for (const Case& c : cases) {
        RenderSettings::fogMode = c.mode;
        EXPECT_NEAR(RenderSettings::fogFactor(c.distance), c.expected, 1e-5) << int(c.mode) << " " << c.distance;
    }
    RenderSettings::reset();
}

TEST(QualitySettings, LevelsAreClampedAndDescribeWhatTheyCost) {
    ASSERT_EQ(QualitySettings::levelCount(), 3);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    QualitySettings::setQualityLevel(7);
    EXPECT_EQ(QualitySettings::qualityLevel(), 2);
    QualitySettings::setQualityLevel(-1);
    EXPECT_EQ(QualitySettings::qualityLevel(), 0);
    // Each step up costs more and never draws less.
    for (int i = 1; i < QualitySettings::levelCount(); ++i) {
        // The shadows setting is compared by number, so its enumerators must be declared from
        // cheapest to dearest. Equal values between levels are allowed.
        const QualityLevel &lo = QualitySettings::level(i - 1), &hi = QualitySettings::level(i);
        EXPECT_GE(hi.renderScale, lo.renderScale);
        EXPECT_GE(hi.msaaSamples, lo.msaaSamples);
        EXPECT_GE(hi.particleScale, lo.particleScale);
        EXPECT_GE(int(hi.shadows), int(lo.shadows));
    }
}

}  // namespace
}  // namespace kv
