// Scales the game's own square portrait of its robot down to one of the desktop's icon sizes;
// the game draws the portrait larger so the small sizes come out smooth.
// Usage: icon_resize IN.png SIZE OUT.png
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.png SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    int w = 0, h = 0, n = 0;
    unsigned char* portrait = stbi_load(argv[1], &w, &h, &n, 3);
    if (!portrait) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    if (w != h || size <= 0 || size > w) {
        std::fprintf(stderr, "%s: a %dx%d picture cannot make a %d-pixel square icon\n", argv[0], w, h, size);
        return 1;
    }
    std::vector<unsigned char> icon(size_t(size) * size * 3);
    stbir_resize_uint8(portrait, w, h, w * 3, icon.data(), size, size, size * 3, 3);
    stbi_image_free(portrait);
    if (!stbi_write_png(argv[3], size, size, 3, icon.data(), size * 3)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
        return 1;
    }
    return 0;
}
