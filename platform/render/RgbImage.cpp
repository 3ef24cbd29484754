#include "platform/render/RgbImage.hpp"

#include <cstdio>

// Third-party code, compiled here once; its own warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace kv {

glm::ivec3 RgbImage::at(int x, int y) const {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

bool RgbImage::writePng(const std::string& path) const {
    if (empty() || pixels.size() < size_t(width) * size_t(height) * 3) return false;
    // Written aside and renamed, so a reader never sees half a picture in place of the old one.
    const std::string tmp = path + ".part";
    if (!stbi_write_png(tmp.c_str(), width, height, 3, pixels.data(), width * 3)) {
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace kv
