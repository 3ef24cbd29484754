#pragma once
#include <string_view>

#include <glm/glm.hpp>

#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/Utf8.hpp"

namespace kv {

// Breaking text into lines: at each '\n' and, when a wrap width is given, before the word that
// would cross it (a word longer than the width is cut where it crosses). Nothing allocates.
class TextLayout {
public:
    static float lineWidth(const FontAtlas& font, std::string_view line, float px, bool bold);
    // Size of the text's block: the widest line by the number of lines times the line height.
    static glm::vec2 measure(const FontAtlas& font, std::string_view text, float px, bool bold,
                             float wrapWidth = 0);

    // fn(std::string_view line, float width) for each line in order.
    template <class F>
    static void forEachLine(const FontAtlas& font, std::string_view text, float px, bool bold, float wrapWidth,
                            F&& fn) {
        size_t start = 0;
        for (;;) {
            size_t nl = text.find('\n', start);
            std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            wrap(font, para, px, bold, wrapWidth, fn);
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }

private:
    template <class F>
    static void wrap(const FontAtlas& font, std::string_view para, float px, bool bold, float wrapWidth, F& fn) {
        if (wrapWidth <= 0) {
            fn(para, lineWidth(font, para, px, bold));
            return;
        }
        constexpr size_t none = std::string_view::npos;
        size_t pos = 0;
        do {
            float w = 0;
            uint32_t prev = 0;
            size_t i = pos, spaceAt = none, afterSpace = none;
            size_t end = para.size(), next = para.size();
            while (i < para.size()) {
                size_t at = i;
                uint32_t cp = nextCodepoint(para, i);
                float adv = font.advance(cp, prev, px, bold);
                if (cp == ' ') {
                    spaceAt = at;
                    afterSpace = i;
                } else if (w + adv > wrapWidth && at > pos) {
                    if (spaceAt != none) {
                        end = spaceAt;
                        next = afterSpace;
                    } else {
                        end = next = at;
                    }
                    break;
                }
                w += adv;
                prev = cp;
            }
            while (end > pos && end < para.size() && para[end - 1] == ' ') --end;
            std::string_view line = para.substr(pos, end - pos);
            fn(line, lineWidth(font, line, px, bold));
            pos = next;
        } while (pos < para.size());
    }
};

}  // namespace kv
