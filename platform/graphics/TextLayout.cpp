/*
 * Lays text out in two passes. breakLines() first measures the string and records lines as byte
 * ranges with widths; layout() then uses the widest line and the line count to place the block,
 * and decodes each range again to emit quads. Both passes take advances from the same atlas and
 * scale, so measured widths match the pen's travel.
 */
#include "platform/graphics/TextLayout.h"

#include "platform/graphics/GlyphAtlas.h"
#include "platform/graphics/Utf8.h"

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

// A character without a glyph counts as zero wide, matching layout(), which skips it.
float advanceOf(const GlyphAtlas& atlas, char32_t cp, float scale) {
    const Glyph* g = atlas.find(cp);
    return g ? g->advance * scale : 0.f;
}

} // namespace

TextLayout::TextLayout() {
    lines_.reserve(32);
    quads_.reserve(256);
}

void TextLayout::breakLines(std::string_view text, const GlyphAtlas& atlas, float scale, float maxWidth) {
    const bool wrap = maxWidth > 0.f && std::isfinite(maxWidth);
    std::size_t lineStart = 0;
    float width = 0.f;
    // The last space on the current line: the line can end before it and resume after it.
    bool hasBreak = false;
    std::size_t breakAt = 0, resumeAt = 0;
    float widthAtBreak = 0.f, widthAtResume = 0.f;

    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t here = i;
        char32_t cp = utf8::next(text, i);
        if (cp == U'\n') {
            lines_.push_back({lineStart, here, width});
            lineStart = i;
            width = 0.f;
            hasBreak = false;
            continue;
        }
        float advance = advanceOf(atlas, cp, scale);
        // A space never forces a wrap and may hang past the edge; a line broken here leaves it out
        // of its width.
        if (cp == U' ') {
            hasBreak = true;
            breakAt = here;
            resumeAt = i;
            widthAtBreak = width;
            widthAtResume = width + advance;
            width += advance;
            continue;
        }
        // here > lineStart keeps at least one character per line, even one wider than the
        // rectangle.
        if (wrap && width + advance > maxWidth && here > lineStart) {
            if (hasBreak) {
                lines_.push_back({lineStart, breakAt, widthAtBreak});
                lineStart = resumeAt;
                // The letters after the space move down. With advances of 10 and a limit of 50,
                // "ab cdef" breaks at e: line "ab" is 20 wide and "cd" carries over 50 - 30 = 20.
                width -= widthAtResume;
            } else {
                lines_.push_back({lineStart, here, width});
                lineStart = here;
                width = 0.f;
            }
            hasBreak = false;
        }
        width += advance;
    }
    // Runs even after a final newline, so "a\n" yields two lines, the second empty.
    lines_.push_back({lineStart, text.size(), width});
}

void TextLayout::layout(std::string_view text, const GlyphAtlas& atlas, float size, const Rect& rect,
                        int hAlign, int vAlign) {
    lines_.clear();
    quads_.clear();
    extent_ = glm::vec2(0.f);
    // !(size > 0) also rejects NaN.
    if (text.empty() || !(size > 0.f) || !std::isfinite(size) || atlas.pixelSize() <= 0.f) return;
    const float scale = size / atlas.pixelSize();
    breakLines(text, atlas, scale, rect.size.x);

    const float lineHeight = atlas.lineHeight() * scale;
    float widest = 0.f;
    for (const Line& line : lines_)
        widest = std::max(widest, line.width);
    extent_ = glm::vec2(widest, lineHeight * float(lines_.size()));

    float top = rect.max().y;
    if (vAlign == 1)
        top = rect.center().y + extent_.y * 0.5f;
    else if (vAlign == 2)
        top = rect.min.y + extent_.y;
    // y runs up, so the baseline lies one ascent below the block's top.
    float baseline = std::round(top - atlas.ascent() * scale);

    for (const Line& line : lines_) {
        float pen = rect.min.x;
        if (hAlign == 1)
            pen = rect.center().x - line.width * 0.5f;
        else if (hAlign == 2)
            pen = rect.max().x - line.width;
        pen = std::round(pen);
        for (std::size_t i = line.begin; i < line.end;) {
            char32_t cp = utf8::next(text, i);
            const Glyph* g = atlas.find(cp);
            if (!g) continue;
            // Glyphs without area add no quad but still advance the pen.
            if (g->right > g->left && g->top > g->bottom) {
                glm::vec2 min(pen + g->left * scale, baseline + g->bottom * scale);
                glm::vec2 max(pen + g->right * scale, baseline + g->top * scale);
                quads_.push_back({Rect{min, max - min}, g->uvMin, g->uvMax});
            }
            pen += g->advance * scale;
        }
        baseline -= lineHeight;
    }
}

} // namespace strike
