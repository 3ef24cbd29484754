#pragma once
#include "platform/render/RenderBackend.hpp"

namespace kv {

// Headless: draws nothing, counts the draw calls a GPU backend would make for the same packet,
// and has a notional screen of kv::Screen's size.
class NullBackend : public RenderBackend {
public:
    const char* name() const override { return "null"; }
    glm::ivec2 drawableSize() const override;
    int draw(const RenderPacket& packet, const QualityLevel& quality, const UiDrawList* ui) override;
};

}  // namespace kv
