#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/UiDrawList.hpp"

namespace kv {

// The interface font: DejaVu Sans regular and bold, baked once into one coverage atlas at two
// sizes (small text samples the small bake, so it stays crisp when minified). Covers Latin-1
// and a few typographic marks; any other character draws as '?'.
class FontAtlas {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // A glyph as baked: atlas coordinates and its box relative to the pen on the baseline
    // (y down), in baked pixels.
    struct Glyph {
        glm::vec2 uvMin{0}, uvMax{0};
        glm::vec2 boxMin{0}, boxMax{0};
        bool visible = false;  // false for spaces
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The atlas the interface uses, loaded from the DejaVu files on first use.
    static FontAtlas& shared();

    bool load(const std::string& regularPath, const std::string& boldPath);
    bool ready() const { return ready_; }
    const FontAtlasImage& image() const { return image_; }

    float ascent(float px, bool bold) const;      // baseline below the top of a line
    float lineHeight(float px, bool bold) const;  // baseline to baseline
    // Pen advance for cp at px, including the kerning after `previous` (0 for none).
    float advance(uint32_t cp, uint32_t previous, float px, bool bold) const;
    float kerning(uint32_t previous, uint32_t cp, float px, bool bold) const;
    // The baked glyph for cp at px; `scale` maps its baked pixels to px.
    const Glyph& glyph(uint32_t cp, float px, bool bold, float& scale) const;

private:
    struct Face;
    std::unique_ptr<Face> faces_[2];
    FontAtlasImage image_;
    bool ready_ = false;
};

}  // namespace kv
