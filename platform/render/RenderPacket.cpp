/*
 * Empties a packet but leaves camera matrices, background, ambient and fog values as they were.
 */
#include "platform/render/RenderPacket.hpp"

namespace kv {

void RenderPacket::clear() {
    hasCamera = false;
    lights[0] = lights[1] = LightData{};
    shadows = false;
    instances.clear();
    batches.clear();
    shadowBatches.clear();
    culled = 0;
    coarse = 0;
}

}  // namespace kv
