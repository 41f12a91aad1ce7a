#pragma once
// Font: a TrueType file in memory and its glyph atlases, one per size bucket, each baked the
// first time text of that size is drawn and kept for the font's lifetime (so steady-state frames
// never rasterise or allocate). Text is drawn from the smallest bucket at least as large as asked
// (scaled down slightly), or from the largest bucket scaled up.

#include "platform/graphics/GlyphAtlas.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace strike {

class Font {
public:
    static constexpr std::array<float, 15> kBuckets = {10, 12, 14, 16, 20, 24, 28, 32,
                                                       40, 48, 56, 64, 80, 96, 128};
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Null with a log line when the file is missing, unreadable, oversized or not a font.
    static std::unique_ptr<Font> load(const std::string& path);
    // From bytes already in memory; `name` names the font in log lines.
    static std::unique_ptr<Font> fromBytes(std::vector<std::uint8_t> bytes, std::string name);

    // Index into kBuckets of the atlas used for text of `pixelSize`.
    static std::size_t bucketFor(float pixelSize);
    // The atlas for that bucket, baked now if needed; null if baking failed (logged once).
    const GlyphAtlas* atlas(float pixelSize);

    const std::string& name() const { return name_; }

private:
    Font(std::vector<std::uint8_t> bytes, std::string name)
        : bytes_(std::move(bytes)), name_(std::move(name)) {}

    std::vector<std::uint8_t> bytes_;
    std::string name_;
    std::array<std::unique_ptr<GlyphAtlas>, kBuckets.size()> atlases_;
    std::array<bool, kBuckets.size()> failed_{};
};

} // namespace strike
