#include "platform/render/RgbImage.hpp"

#include <sys/stat.h>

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

namespace {
void toFile(void* file, void* data, int size) { std::fwrite(data, 1, size_t(size), static_cast<FILE*>(file)); }

bool writePngTo(const std::string& path, const RgbImage& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool encoded = stbi_write_png_to_func(toFile, f, img.width, img.height, 3, img.pixels.data(), img.width * 3);
    const bool written = !std::ferror(f);
    return std::fclose(f) == 0 && encoded && written;
}
}  // namespace

bool RgbImage::writePng(const std::string& path) const {
    if (empty() || pixels.size() < size_t(width) * size_t(height) * 3) return false;
    // A pipe, a terminal, /dev/stdout or a link is written through: replacing it with a file
    // would break whoever set it up (as root, a device node would become a PNG). A folder or a
    // disk is never a picture.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (::stat(path.c_str(), &st) == 0 && (S_ISDIR(st.st_mode) || S_ISBLK(st.st_mode))) return false;
        return writePngTo(path, *this);
    }
    // A file is written aside and renamed, so a reader never sees half a picture in place of the old one.
    const std::string tmp = path + ".part";
    if (!writePngTo(tmp, *this)) {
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
