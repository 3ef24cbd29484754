#pragma once
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Screen.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

// A 1280x720 screen with scripted input, the interface system and one canvas.
struct UiFixture : ::testing::Test {
    kv::Engine engine;
    kv::ScriptedInput* input = nullptr;
    kv::UiSystem* ui = nullptr;
    kv::GameObject* canvas = nullptr;

    void SetUp() override {
        kv::Screen::width = 1280;
        kv::Screen::height = 720;
        auto& in = engine.addSystem(std::make_unique<kv::InputSystem>(std::make_unique<kv::ScriptedInput>()));
        input = in.backendAs<kv::ScriptedInput>();
        ui = &engine.addSystem(std::make_unique<kv::UiSystem>());
        canvas = &engine.create("Canvas");
        canvas->addComponent<kv::Canvas>();
    }
    void TearDown() override {
        kv::Screen::width = 1280;
        kv::Screen::height = 720;
    }

    // An object under `parent` anchored at `anchor` with a fixed size, moved by `pos`.
    kv::GameObject& place(kv::GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                          glm::vec2 pos = glm::vec2(0)) {
        kv::GameObject& o = engine.create(name, parent ? parent : canvas);
        o.addComponent<kv::UiRect>().place(anchor, size, pos);
        return o;
    }
    void frame() { engine.frame(1.0f / 60); }
    // Down this frame, up the next, at one point: a tap.
    void tap(glm::vec2 p) {
        input->pointerDown(p);
        frame();
        input->pointerUp(p);
        frame();
    }
};

inline void expectRect(const kv::ScreenRect& r, glm::vec2 min, glm::vec2 max, float tol = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, tol);
    EXPECT_NEAR(r.min.y, min.y, tol);
    EXPECT_NEAR(r.max.x, max.x, tol);
    EXPECT_NEAR(r.max.y, max.y, tol);
}
