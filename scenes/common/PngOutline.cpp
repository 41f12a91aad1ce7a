/*
 * Walks a PNG's chunks from front to back in one pass, checking structure and CRCs but leaving the
 * pixel data compressed. The first problem ends the walk with an outline that carries only an
 * error. A size is returned only at the end chunk, once image data and any needed palette have
 * been seen.
 */
#include "scenes/common/PngOutline.h"

#include <array>
#include <cstring>
#include <zlib.h>

namespace strike {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The bytes 00 00 01 00 give 256. Widening before the shift keeps a top byte of 0x80 or more out
// of a signed int's sign bit.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Bit depths the PNG standard allows for each colour type (0 grey, 2 RGB, 3 palette, 4 grey and
// alpha, 6 RGBA).
bool validLayout(std::uint8_t depth, std::uint8_t colourType) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

PngOutline refused(std::string why) {
    PngOutline outline;
    outline.error = std::move(why);
    return outline;
}

} // namespace

PngOutline readPngOutline(std::span<const std::uint8_t> bytes, int maxDimension) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0)
        return refused("is not a PNG picture");
    PngOutline outline;
    bool palette = false, havePalette = false, haveData = false;
    std::size_t at = kSignature.size();
    for (int index = 0;; ++index) {
        // 12 is a chunk's fixed cost: 4 bytes of length, 4 of type and 4 of CRC. `at` never passes
        // the end, because the length check below bounds each step, so the unsigned subtraction
        // cannot wrap.
        if (bytes.size() - at < 12) return refused("ends before its end chunk");
        const std::uint32_t length = bigEndian(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (length > bytes.size() - at - 12) return refused("ends inside its chunk '" + type + "'");
        const std::span<const std::uint8_t> typeAndData = bytes.subspan(at + 4, 4 + length);
        // The CRC-32 PNG chunks carry over their type and data is zlib's.
        if (crc32(0L, typeAndData.data(), static_cast<uInt>(typeAndData.size())) !=
            bigEndian(&bytes[at + 8 + length]))
            return refused("has a damaged chunk '" + type + "' (its CRC does not match)");
        const std::uint8_t* data = &bytes[at + 8];
        if (index == 0) {
            if (type != "IHDR" || length != 13) return refused("does not start with its header chunk");
            const std::uint32_t w = bigEndian(data), h = bigEndian(data + 4);
            // Compared as unsigned before the casts to int, so a width of 0x80000000 is refused
            // here instead of turning negative.
            if (w == 0 || h == 0 || w > std::uint32_t(maxDimension) || h > std::uint32_t(maxDimension))
                return refused("is " + std::to_string(w) + "x" + std::to_string(h) + ", expected at most " +
                               std::to_string(maxDimension) + "x" + std::to_string(maxDimension));
            if (!validLayout(data[8], data[9]) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return refused("has a header no decoder accepts");
            outline.width = static_cast<int>(w);
            outline.height = static_cast<int>(h);
            palette = data[9] == 3;
        } else if (type == "PLTE") {
            havePalette = true;
        } else if (type == "IDAT") {
            haveData = true;
        } else if (type == "IEND") {
            if (!haveData) return refused("has no image data");
            // Only colour type 3 needs a palette; a PLTE chunk in other pictures is accepted and
            // has no effect.
            if (palette && !havePalette) return refused("has no palette for its palette colours");
            return outline;
        }
        // After the signature at 8, a 13-byte header chunk moves `at` to 8 + 12 + 13 = 33.
        at += 12 + length;
    }
}

} // namespace strike
