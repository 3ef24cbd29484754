/*
 * Counts one call per batch, shadow batches only when the packet wants shadows, plus one for a
 * non-empty interface: 5 batches, 2 shadow batches and an interface make 8.
 */
#include "platform/render/NullBackend.hpp"

#include "platform/core/Screen.hpp"
#include "platform/render/RenderPacket.hpp"
#include "platform/render/UiDrawList.hpp"

namespace kv {

glm::ivec2 NullBackend::drawableSize() const { return {Screen::width, Screen::height}; }

int NullBackend::draw(const RenderPacket& packet, const QualityLevel&, const UiDrawList* ui) {
    int calls = int(packet.batches.size()) + (packet.shadows ? int(packet.shadowBatches.size()) : 0);
    if (ui && !ui->quads.empty()) ++calls;
    return calls;
}

}  // namespace kv
