/*
 * Loads two font files, bakes their glyphs at two pixel sizes into one coverage image, and answers
 * metric and glyph queries from the result. Characters are reached through fixed table slots, and
 * slotOf is the one mapping that both the loader and the queries use. Advances and kerning are
 * kept in font units and scaled to the requested size, while glyph boxes stay in baked pixels and
 * come with a scale. load() must succeed before advance, kerning or glyph return real values.
 */
#include "platform/ui/FontAtlas.hpp"

#include <array>
#include <fstream>
#include <iterator>
#include <vector>

// Static so another library's copy of stb cannot clash; unused parts are expected.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "platform/core/Log.hpp"

namespace kv {

namespace {

// Index 0 is the small bake and 1 the large; glyph() divides the wanted size by the chosen entry.
constexpr float kBakeSizes[2] = {28.0f, 64.0f};
constexpr float kSmallBakeUpTo = 36.0f;  // text at or below this many pixels uses the small bake
constexpr int kExtra[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                          0x20AC, 0x2122, 0x2190, 0x2192, 0x25B2, 0x25BC, 0x2605, 0x2713};
constexpr int kExtraCount = int(std::size(kExtra));
// Slots below 256 equal the code point itself; the extras follow in array order, so 0x2013 lands
// in slot 256.
constexpr int kGlyphSlots = 256 + kExtraCount;
constexpr uint32_t kFallback = '?';

// Returns -1 for a character without a slot, including the control ranges 0-31 and 127-159; the
// metric and glyph queries then substitute '?'.
int slotOf(uint32_t cp) {
    if ((cp >= 32 && cp < 127) || (cp >= 160 && cp < 256)) return int(cp);
    for (int i = 0; i < kExtraCount; ++i)
        if (uint32_t(kExtra[i]) == cp) return 256 + i;
    return -1;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    // An empty file counts as a failure, so stbtt_InitFont is not handed an empty buffer.
    return !out.empty();
}

}  // namespace

// The stbtt_fontinfo keeps a pointer into data, so data must stay unchanged for as long as info is
// used. Faces are held by unique_ptr, and moving that pointer leaves the bytes where they are.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::array<std::array<Glyph, kGlyphSlots>, 2> glyphs{};  // per bake
    std::array<int, kGlyphSlots> advance{};                 // font units
    std::array<int, kGlyphSlots> index{};                   // glyph index in the font

    float scaleFor(float px) const { return stbtt_ScaleForPixelHeight(&info, px); }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Made once, maybe on a start-up worker while the window opens: whoever asks second waits.
FontAtlas& FontAtlas::shared() {
    static FontAtlas& atlas = []() -> FontAtlas& {
        static FontAtlas a;
        // The initialiser runs once, so a failed load is logged once and not retried here; callers
        // still get an atlas, with ready() false.
        if (!a.load(kRegularPath, kBoldPath)) Log::info("ui: font not loaded, text will not show");
        return a;
    }();
    return atlas;
}

bool FontAtlas::load(const std::string& regularPath, const std::string& boldPath) {
    // Cleared first and set again only after a complete bake, so after any failure advance and
    // kerning return 0 and glyph returns an empty one.
    ready_ = false;
    const std::string* paths[2] = {&regularPath, &boldPath};
    for (int f = 0; f < 2; ++f) {
        auto face = std::make_unique<Face>();
        if (!readFile(*paths[f], face->data) ||
            !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0)))
            return false;
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        for (int s = 0; s < kGlyphSlots; ++s) {
            int cp = s < 256 ? s : kExtra[s - 256];
            // Slots that stand for no character are skipped and keep their zero index and advance.
            if (slotOf(uint32_t(cp)) != s) continue;
            face->index[size_t(s)] = stbtt_FindGlyphIndex(&face->info, cp);
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&face->info, face->index[size_t(s)], &adv, &lsb);
            face->advance[size_t(s)] = adv;
        }
        faces_[f] = std::move(face);
    }

    // Grow the atlas until every glyph of both faces at both sizes fits.
    static constexpr int kSizes[][2] = {{1024, 1024}, {2048, 1024}, {2048, 2048}};
    // Each attempt starts again with a blank image and a new packing context. Coordinates that a
    // failed attempt already stored are overwritten by the next one, which matters because they
    // are divided by that attempt's width and height.
    for (const auto& wh : kSizes) {
        int w = wh[0], h = wh[1];
        std::vector<uint8_t> pixels(size_t(w) * size_t(h), 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows, and the padding of 2 pixels keeps neighbouring
        // glyphs apart when the atlas is sampled with filtering.
        if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 2, nullptr)) return false;
        bool ok = true;
        // 95 covers code points 32 to 126 and 96 covers 160 to 255, matching slotOf. These buffers
        // are reused for each face and size, so store() must copy them out before the next pass.
        std::vector<stbtt_packedchar> ascii(95), latin(96), extra(kExtraCount);
        // stb's range struct takes a non-const pointer, hence a copy of the constant table.
        std::vector<int> extraCps(kExtra, kExtra + kExtraCount);
        for (int f = 0; f < 2 && ok; ++f)
            for (int b = 0; b < 2 && ok; ++b) {
                stbtt_pack_range ranges[3] = {};
                ranges[0].font_size = kBakeSizes[b];
                ranges[0].first_unicode_codepoint_in_range = 32;
                ranges[0].num_chars = 95;
                ranges[0].chardata_for_range = ascii.data();
                ranges[1].font_size = kBakeSizes[b];
                ranges[1].first_unicode_codepoint_in_range = 160;
                ranges[1].num_chars = 96;
                ranges[1].chardata_for_range = latin.data();
                ranges[2].font_size = kBakeSizes[b];
                ranges[2].array_of_unicode_codepoints = extraCps.data();
                ranges[2].num_chars = kExtraCount;
                ranges[2].chardata_for_range = extra.data();
                if (!stbtt_PackFontRanges(&pc, faces_[f]->data.data(), 0, ranges, 3)) {
                    ok = false;
                    break;
                }
                auto store = [&](int slot, const stbtt_packedchar& pcd) {
                    Glyph& g = faces_[f]->glyphs[size_t(b)][size_t(slot)];
                    g.uvMin = {float(pcd.x0) / float(w), float(pcd.y0) / float(h)};
                    g.uvMax = {float(pcd.x1) / float(w), float(pcd.y1) / float(h)};
                    g.boxMin = {pcd.xoff, pcd.yoff};
                    g.boxMax = {pcd.xoff2, pcd.yoff2};
                    // An empty packed box, as a space has, leaves nothing to draw, though its
                    // advance still counts.
                    g.visible = pcd.x1 > pcd.x0 && pcd.y1 > pcd.y0;
                };
                for (int i = 0; i < 95; ++i) store(32 + i, ascii[size_t(i)]);
                for (int i = 0; i < 96; ++i) store(160 + i, latin[size_t(i)]);
                for (int i = 0; i < kExtraCount; ++i) store(256 + i, extra[size_t(i)]);
            }
        stbtt_PackEnd(&pc);
        if (!ok) continue;
        image_.width = w;
        image_.height = h;
        image_.pixels = std::move(pixels);
        // Goes up with each successful bake, so a reader of the image can tell new pixels from
        // old.
        image_.version++;
        ready_ = true;
        return true;
    }
    return false;
}

float FontAtlas::ascent(float px, bool bold) const {
    const Face* f = faces_[bold ? 1 : 0].get();
    return f ? float(f->ascent) * f->scaleFor(px) : 0.0f;
}

float FontAtlas::lineHeight(float px, bool bold) const {
    const Face* f = faces_[bold ? 1 : 0].get();
    // descent is normally negative, being below the baseline, so subtracting it adds to the
    // height.
    return f ? float(f->ascent - f->descent + f->lineGap) * f->scaleFor(px) : 0.0f;
}

float FontAtlas::advance(uint32_t cp, uint32_t previous, float px, bool bold) const {
    const Face* f = faces_[bold ? 1 : 0].get();
    if (!f || !ready_) return 0.0f;
    int s = slotOf(cp);
    if (s < 0) s = int(kFallback);
    // Passes the original cp on, since kerning makes the same '?' substitution itself.
    return float(f->advance[size_t(s)]) * f->scaleFor(px) + kerning(previous, cp, px, bold);
}

float FontAtlas::kerning(uint32_t previous, uint32_t cp, float px, bool bold) const {
    const Face* f = faces_[bold ? 1 : 0].get();
    if (!f || !ready_ || !previous) return 0.0f;
    int p = slotOf(previous), s = slotOf(cp);
    if (p < 0) p = int(kFallback);
    if (s < 0) s = int(kFallback);
    return float(stbtt_GetGlyphKernAdvance(&f->info, f->index[size_t(p)], f->index[size_t(s)])) * f->scaleFor(px);
}

const FontAtlas::Glyph& FontAtlas::glyph(uint32_t cp, float px, bool bold, float& scale) const {
    static const Glyph none{};
    const Face* f = faces_[bold ? 1 : 0].get();
    if (!f || !ready_) {
        scale = 0;
        return none;
    }
    // At 36 px the small bake is used with scale 36/28, about 1.29; at 37 px the large one with
    // 37/64, about 0.58.
    int b = px <= kSmallBakeUpTo ? 0 : 1;
    scale = px / kBakeSizes[b];
    int s = slotOf(cp);
    if (s < 0) s = int(kFallback);
    return f->glyphs[size_t(b)][size_t(s)];
}

}  // namespace kv
