#pragma once
// GlyphAtlas: the glyphs of one font at one pixel size, rasterised once into a single-channel
// coverage bitmap (row 0 at the top) plus the metrics text layout needs. Plain CPU data; the
// renderer uploads the bitmap once. Covers printable ASCII, Latin-1 and a few symbols the game's
// texts use (dashes, quotes, bullet, ellipsis, euro, arrows); other code points draw as '?'.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace strike {

// A glyph's quad relative to the pen on the baseline, in pixels at the atlas size, y up; and its
// place in the bitmap as uv (v down, so uvMin is the top-left corner).
struct Glyph {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float advance = 0.f;
    glm::vec2 uvMin{0.f}, uvMax{0.f};
};

class GlyphAtlas {
public:
    // Rasterises `fontFile` (TrueType bytes, kept by the caller only for the call) at `pixelSize`
    // (ascent to descent). Null with a log line naming `what` when the font or size is unusable.
    static std::unique_ptr<GlyphAtlas> bake(std::span<const std::uint8_t> fontFile, float pixelSize,
                                            std::string_view what);

    // An empty atlas of given metrics (pixels; descent negative, below the baseline), filled with
    // addGlyph — how bake builds one, and how tests make a font of known sizes.
    GlyphAtlas(float pixelSize, float ascent, float descent, float lineGap);

    void addGlyph(char32_t codepoint, const Glyph& glyph);
    void setBitmap(int width, int height, std::vector<std::uint8_t> coverage);

    float pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The glyph for `codepoint`, else '?', else null (an atlas without '?').
    const Glyph* find(char32_t codepoint) const;
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    std::size_t glyphCount() const { return latinCount_ + extra_.size(); }

private:
    float pixelSize_, ascent_, descent_, lineGap_;
    // Code points below 256 by index (valid flag in .first); the rest sorted by code point.
    std::vector<std::pair<bool, Glyph>> latinSlots_ = std::vector<std::pair<bool, Glyph>>(256);
    std::size_t latinCount_ = 0;
    std::vector<std::pair<char32_t, Glyph>> extra_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> coverage_;
};

} // namespace strike
