#pragma once
// TextLayout: places the glyphs of a UTF-8 string inside a rectangle, the way a UI label shows
// it: lines break at '\n' and wrap at spaces when a line would run past the rectangle's width (a
// word longer than the width breaks between letters); the block of lines is aligned
// left/centre/right and upper/middle/lower, and may overflow the rectangle vertically. Units are
// the rectangle's (screen units, y up). Buffers are reused: laying out a string of a length seen
// before does not allocate.

#include "platform/ui/Rect.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

namespace strike {

class GlyphAtlas;

struct GlyphQuad {
    Rect rect;       // where the glyph goes
    glm::vec2 uvMin; // atlas top-left (v down)
    glm::vec2 uvMax; // atlas bottom-right
};

class TextLayout {
public:
    TextLayout();

    // hAlign 0 left, 1 centre, 2 right; vAlign 0 upper, 1 middle, 2 lower (as Text reports them).
    // `size` is the text height (ascent to descent) in rectangle units.
    void layout(std::string_view text, const GlyphAtlas& atlas, float size, const Rect& rect, int hAlign,
                int vAlign);

    const std::vector<GlyphQuad>& quads() const { return quads_; }
    std::size_t lineCount() const { return lines_.size(); }
    // Width of the widest line and height of all lines, in rectangle units.
    glm::vec2 extent() const { return extent_; }

private:
    struct Line {
        std::size_t begin, end; // byte range of the text
        float width;
    };
    void breakLines(std::string_view text, const GlyphAtlas& atlas, float scale, float maxWidth);

    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    glm::vec2 extent_{0.f};
};

} // namespace strike
