/*
 * Reads a font file into memory and bakes glyph atlases from it on demand. The path runs from
 * load, which checks the file's size, to fromBytes, which bakes the 24-pixel bucket as a test of
 * the data, and then to atlas, which fills other buckets as they are asked for. A failed bake is
 * remembered, so that bucket is not tried again.
 */
#include "platform/graphics/Font.h"

#include "platform/core/Log.h"

#include <cmath>
#include <fstream>
#include <iterator>

namespace strike {

namespace {

constexpr std::streamoff kMaxFontBytes = 32 << 20;

} // namespace

std::unique_ptr<Font> Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::warning("Font::load: cannot open '", path, "'");
        return nullptr;
    }
    // Opening with ate leaves the position at the end, so tellg gives the size; its failure value
    // of -1 is caught by the check below.
    std::streamoff size = in.tellg();
    if (size <= 0 || size > kMaxFontBytes) {
        Log::warning("Font::load: '", path, "' has ", size, " bytes, expected 1..", kMaxFontBytes);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::warning("Font::load: cannot read '", path, "'");
        return nullptr;
    }
    return fromBytes(std::move(bytes), path);
}

std::unique_ptr<Font> Font::fromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    // Bake the most used size now: a file that is no font fails here, not in the middle of a frame.
    std::unique_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    if (!font->atlas(24.f)) return nullptr;
    return font;
}

std::size_t Font::bucketFor(float pixelSize) {
    if (!std::isfinite(pixelSize)) return 0;
    for (std::size_t i = 0; i < kBuckets.size(); ++i)
        if (kBuckets[i] >= pixelSize) return i;
    // Sizes above the last bucket end here: 200 gets the 128 atlas, while 17 stopped earlier at
    // 20.
    return kBuckets.size() - 1;
}

const GlyphAtlas* Font::atlas(float pixelSize) {
    std::size_t bucket = bucketFor(pixelSize);
    if (!atlases_[bucket] && !failed_[bucket]) {
        atlases_[bucket] = GlyphAtlas::bake(bytes_, kBuckets[bucket], name_);
        failed_[bucket] = !atlases_[bucket];
    }
    return atlases_[bucket].get();
}

} // namespace strike
