#pragma once
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/Window.hpp"

namespace korvane {

// The --dump object: frame, scene, every stored key, and the live state of the run.
// With a window it also tells how the last frames were drawn.
std::string stateDump(const kv::Engine& engine, long frames, const kv::RenderSystem* render = nullptr,
                      const kv::Window* window = nullptr);

}  // namespace korvane
