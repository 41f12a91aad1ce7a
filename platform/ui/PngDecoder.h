#pragma once
// PngDecoder: PNG files to RGBA8 with libpng. Every colour type and bit depth comes out as 8-bit
// RGBA: palettes and grey expanded, a tRNS colour key turned into alpha, 16-bit samples cut to
// their high byte, interlaced pictures assembled. Gamma and colour chunks are not applied: the
// pixels are the file's own values, as the renderer expects of its textures.
//
// Hostile files are refused with the reason libpng gives: its errors come back here (libpng
// jumps out of its own frames only), chunks are checked against their CRC, and the picture's
// size is checked against the limit from its header, before room for its pixels is made.

#include "platform/ui/DecodedPicture.h"

#include <cstdint>
#include <span>

namespace strike {

class PngDecoder {
public:
    // True when the bytes start with the PNG signature.
    static bool recognises(std::span<const std::uint8_t> bytes);
    // `maxDimension` bounds each side, in pixels.
    static DecodedPicture decode(std::span<const std::uint8_t> bytes, int maxDimension);
};

} // namespace strike
