#pragma once
// JpegDecoder: JPEG files (baseline and progressive) to RGBA8 with libjpeg-turbo, alpha 255.
// Grey, YCbCr and RGB pictures are converted by libjpeg; CMYK and YCCK ones (as Adobe software
// writes them, inverted) are turned into RGB here. Pixels come from libjpeg's accurate integer
// IDCT and its smooth chroma upsampling.
//
// Hostile files are refused with the reason libjpeg gives: its errors come back here (libjpeg
// jumps out of its own frames only), and so do its warnings about corrupt picture data (a file
// cut short, a bad Huffman code), which would otherwise leave grey or garbage pixels. The size is
// checked from the header before any pixel is decoded, and a progressive picture of more than
// kMaxScans scans is refused rather than decoded for minutes.

#include "platform/ui/DecodedPicture.h"

#include <cstdint>
#include <span>

namespace strike {

class JpegDecoder {
public:
    // Encoders write a handful of scans (ten or so for progressive pictures); the limit keeps a
    // few hundred bytes of empty scans from costing a decode pass each.
    static constexpr int kMaxScans = 500;

    // True when the bytes start with a JPEG start-of-image marker followed by another marker.
    static bool recognises(std::span<const std::uint8_t> bytes);
    // `maxDimension` bounds each side, in pixels.
    static DecodedPicture decode(std::span<const std::uint8_t> bytes, int maxDimension);
};

} // namespace strike
