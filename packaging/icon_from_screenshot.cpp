// Cuts the game's own robot out of a screenshot of its home screen and scales it to an icon, so
// the icon always looks like the robot the build draws.
// Usage: icon_from_screenshot IN.png X Y SIDE SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s IN.png X Y SIDE SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), side = std::atoi(argv[4]), size = std::atoi(argv[5]);
    int w = 0, h = 0, n = 0;
    unsigned char* shot = stbi_load(argv[1], &w, &h, &n, 3);
    if (!shot) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    if (x < 0 || y < 0 || side <= 0 || size <= 0 || x + side > w || y + side > h) {
        std::fprintf(stderr, "%s: %dx%d square at %d,%d is outside the %dx%d screenshot\n", argv[0], side, side, x, y, w, h);
        return 1;
    }
    std::vector<unsigned char> icon(size_t(size) * size * 3);
    stbir_resize_uint8(shot + (size_t(y) * w + x) * 3, side, side, w * 3, icon.data(), size, size, size * 3, 3);
    stbi_image_free(shot);
    if (!stbi_write_png(argv[6], size, size, 3, icon.data(), size * 3)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[6]);
        return 1;
    }
    return 0;
}
