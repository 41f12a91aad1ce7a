/*
 * Rasterises a fixed set of characters from a TrueType font into one square bitmap and looks up
 * their metrics by code point. bake checks the font and size, picks a bitmap side, and calls pack
 * with doubled sides until all characters fit. It then turns the packed rectangles into Glyph
 * records through addGlyph and hands the bitmap over last. pack and bake must walk kRanges in the
 * same order, because the position in the packed array is the only link between a rectangle and
 * its code point.
 */
#include "platform/graphics/GlyphAtlas.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace strike {

namespace {

// A run of consecutive code points: {0x2018, 6} covers 0x2018 to 0x201D.
struct CodeRange {
    char32_t first;
    int count;
};

// What the game's texts need; anything else falls back to '?'.
constexpr CodeRange kRanges[] = {
    {0x20, 95},  // printable ASCII
    {0xA0, 96},  // Latin-1 supplement
    {0x2013, 2}, // en and em dash
    {0x2018, 6}, // curly quotes
    {0x2022, 1}, // bullet
    {0x2026, 1}, // ellipsis
    {0x20AC, 1}, // euro
    {0x2190, 4}, // arrows
    {0x2605, 2}, // stars
};

// The last side tried; since sides start at 64 and double, they land on this value exactly.
constexpr int kMaxAtlasSide = 4096;

// Packs every range into a `side`² bitmap; false when it does not fit.
bool pack(const std::uint8_t* font, float pixelSize, int side, std::vector<std::uint8_t>& bitmap,
          std::vector<stbtt_packedchar>& chars) {
    // Clears whatever a failed attempt at a smaller side left behind.
    bitmap.assign(std::size_t(side) * std::size_t(side), 0);
    stbtt_pack_context context;
    // The stride of 0 means tightly packed rows, and the 1 keeps one pixel of padding between
    // glyphs.
    if (!stbtt_PackBegin(&context, bitmap.data(), side, side, 0, 1, nullptr)) return false;
    std::vector<stbtt_pack_range> ranges;
    std::size_t offset = 0;
    for (const CodeRange& r : kRanges) {
        stbtt_pack_range range{};
        range.font_size = pixelSize;
        range.first_unicode_codepoint_in_range = int(r.first);
        range.num_chars = r.count;
        // All ranges share one flat array, so this range's results begin after those of the ranges
        // before it; chars must hold the sum of all counts.
        range.chardata_for_range = chars.data() + offset;
        offset += std::size_t(r.count);
        ranges.push_back(range);
    }
    bool ok = stbtt_PackFontRanges(&context, font, 0, ranges.data(), int(ranges.size())) != 0;
    stbtt_PackEnd(&context);
    return ok;
}

} // namespace

GlyphAtlas::GlyphAtlas(float pixelSize, float ascent, float descent, float lineGap)
    : pixelSize_(pixelSize), ascent_(ascent), descent_(descent), lineGap_(lineGap) {}

void GlyphAtlas::addGlyph(char32_t codepoint, const Glyph& glyph) {
    if (codepoint < 256) {
        // Replacing a glyph must not count it twice, so the count grows only when the slot was
        // unused.
        if (!latinSlots_[codepoint].first) ++latinCount_;
        latinSlots_[codepoint] = {true, glyph};
        return;
    }
    // Keeps extra_ sorted by code point, which the binary search in find relies on. An insertion
    // can move entries, so pointers obtained from find earlier may no longer be valid.
    auto it = std::lower_bound(extra_.begin(), extra_.end(), codepoint,
                               [](const auto& entry, char32_t cp) { return entry.first < cp; });
    if (it != extra_.end() && it->first == codepoint)
        it->second = glyph;
    else
        extra_.insert(it, {codepoint, glyph});
}

void GlyphAtlas::setBitmap(int width, int height, std::vector<std::uint8_t> coverage) {
    width_ = width;
    height_ = height;
    coverage_ = std::move(coverage);
}

const Glyph* GlyphAtlas::find(char32_t codepoint) const {
    if (codepoint < 256) {
        if (latinSlots_[codepoint].first) return &latinSlots_[codepoint].second;
    } else {
        auto it = std::lower_bound(extra_.begin(), extra_.end(), codepoint,
                                   [](const auto& entry, char32_t cp) { return entry.first < cp; });
        if (it != extra_.end() && it->first == codepoint) return &it->second;
    }
    return latinSlots_['?'].first ? &latinSlots_['?'].second : nullptr;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::bake(std::span<const std::uint8_t> fontFile, float pixelSize,
                                             std::string_view what) {
    stbtt_fontinfo info;
    // The empty check comes first because the offset lookup reads the data's leading bytes.
    int fontOffset = fontFile.empty() ? -1 : stbtt_GetFontOffsetForIndex(fontFile.data(), 0);
    if (fontOffset < 0 || !stbtt_InitFont(&info, fontFile.data(), fontOffset)) {
        Log::error("GlyphAtlas::bake: '", what, "' is not a TrueType font");
        return nullptr;
    }
    // NaN would slip through both range comparisons, so it needs the isfinite test.
    if (!std::isfinite(pixelSize) || pixelSize < 1.f || pixelSize > 512.f) {
        Log::error("GlyphAtlas::bake: '", what, "': pixel size ", pixelSize, " outside 1..512");
        return nullptr;
    }
    int total = 0;
    for (const CodeRange& r : kRanges)
        total += r.count;
    std::vector<stbtt_packedchar> chars(static_cast<std::size_t>(total));
    std::vector<std::uint8_t> bitmap;
    // Start near the expected area (glyphs are about 0.6 × size wide) and grow until all fit.
    int side = 64;
    // For the 208 characters at 24 px the estimate is 208 × 576 × 0.8, about 95,800 pixels: a side
    // of 256 gives 65,536 and is too small, so packing starts at 512.
    while (side < kMaxAtlasSide && float(side) * float(side) < float(total) * pixelSize * pixelSize * 0.8f)
        side *= 2;
    while (!pack(fontFile.data(), pixelSize, side, bitmap, chars)) {
        if (side >= kMaxAtlasSide) {
            Log::error("GlyphAtlas::bake: '", what, "' at ", pixelSize, " px does not fit a ", side,
                       " px atlas");
            return nullptr;
        }
        side *= 2;
    }

    // Font metrics come in the font's own units; this factor turns them into pixels, and matches
    // how a positive font_size is scaled in pack.
    float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    auto atlas = std::make_unique<GlyphAtlas>(pixelSize, float(ascent) * scale, float(descent) * scale,
                                              float(lineGap) * scale);
    const float inv = 1.f / float(side);
    // Runs on across ranges without a reset, in step with the offsets pack handed out.
    std::size_t index = 0;
    for (const CodeRange& r : kRanges) {
        for (int k = 0; k < r.count; ++k, ++index) {
            const stbtt_packedchar& c = chars[index];
            Glyph g;
            g.left = c.xoff;
            g.right = c.xoff2;
            // The packer's y axis points down from the baseline and Glyph's points up, hence the
            // sign change: a yoff of -18 becomes a top of 18.
            g.top = -c.yoff;
            g.bottom = -c.yoff2;
            g.advance = c.xadvance;
            // Pixel positions become fractions of the side, so x0 = 64 in a 512 bitmap gives u =
            // 0.125.
            g.uvMin = glm::vec2(float(c.x0), float(c.y0)) * inv;
            g.uvMax = glm::vec2(float(c.x1), float(c.y1)) * inv;
            atlas->addGlyph(r.first + char32_t(k), g);
        }
    }
    atlas->setBitmap(side, side, std::move(bitmap));
    return atlas;
}

} // namespace strike
