#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace kv {

// A 24-bit picture, rows from the top down, three bytes per pixel.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    glm::ivec3 at(int x, int y) const;  // y from the top
    // Writes the image as a PNG file; false when it cannot be written.
    bool writePng(const std::string& path) const;
};

}  // namespace kv
