#pragma once
#include <chrono>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Window.hpp"

namespace korvane {

// The --dump object: frame, scene, every stored key, and the live state of the run.
// With a window it also tells how the last frames were drawn, and how long the first one took to
// reach the screen from `processStart`.
std::string stateDump(const kv::Engine& engine, long frames, const kv::RenderSystem* render = nullptr,
                      const kv::Window* window = nullptr,
                      std::chrono::steady_clock::time_point processStart = {});

}  // namespace korvane
