#pragma once
#include <string>

#include "platform/core/Engine.hpp"

namespace korvane {

// The --dump object: frame, scene, every stored key, and the live state of the run.
std::string stateDump(const kv::Engine& engine, long frames);

}  // namespace korvane
