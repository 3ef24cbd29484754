#include <gtest/gtest.h>

#include "game/world/FarLayer.hpp"
#include "platform/core/Engine.hpp"

using namespace korvane;

namespace {
// A view that runs forward and climbs, and a far layer with one piece 160 ahead of it.
struct FarScene {
    kv::Engine engine;
    kv::GameObject& view = engine.create("View");
    kv::GameObject& layer = engine.create("Layer");
    kv::GameObject& piece = engine.create("Piece", &layer);
    FarLayer& far = layer.addComponent<FarLayer>();

    FarScene() {
        far.view = view;
        far.height = 1.0f;
        piece.transform().setLocalPosition({0, 30, 160});
        engine.awakePending();
    }
    void run(int frames, glm::vec3 perFrame) {
        for (int i = 0; i < frames; ++i) {
            view.transform().setLocalPosition(view.transform().localPosition() + perFrame);
            engine.frame(1.0f / 60);
        }
    }
};
}  // namespace

// Glued to the camera the hills never moved on screen; they must stay as far ahead of the view
// as it runs, but sink below it as it climbs.
TEST(FarLayer, GoesAlongWithTheViewButKeepsItsHeight) {
    FarScene s;
    s.run(120, {0, 0.1f, 0.5f});
    const glm::vec3 view = s.view.transform().position(), piece = s.piece.transform().position();
    EXPECT_NEAR(piece.z - view.z, 160.0f, 0.6f) << "a one-frame lag at most";
    EXPECT_NEAR(piece.y, 31.0f, 1e-4) << "the climb of 12 must not lift the layer";
    EXPECT_NEAR(view.y, 12.0f, 1e-3);
}

TEST(FarLayer, WindCarriesPiecesAcrossAndBackRoundPastTheEdge) {
    FarScene s;
    s.far.wind = 30.0f;
    s.far.wrapX = 50.0f;
    s.run(60, {});
    EXPECT_NEAR(s.piece.transform().localPosition().x, 30.0f, 1e-3);
    s.run(60, {});  // past 50: it comes back from the other side
    EXPECT_NEAR(s.piece.transform().localPosition().x, -40.0f, 1e-3);
    s.far.wind = -30.0f;
    s.run(60, {});
    EXPECT_NEAR(s.piece.transform().localPosition().x, -70.0f + 100.0f, 1e-3);
}
