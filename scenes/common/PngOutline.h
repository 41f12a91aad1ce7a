#pragma once
// PngOutline: what a PNG file says of itself without inflating its pixels: the picture's size,
// once the file is whole. Every chunk must fit in the file and match its CRC, the header must give
// a size within the limit and a valid sample layout, and the image data and the end chunk must be
// there: the checks a decoder makes before and around inflating. A headless run reads its pictures
// this way, since nothing draws them.

#include <cstdint>
#include <span>
#include <string>

namespace strike {

struct PngOutline {
    int width = 0;
    int height = 0;
    std::string error; // empty when the file is whole: "ends inside its chunk 'IDAT'", ...
    bool ok() const { return error.empty(); }
};

PngOutline readPngOutline(std::span<const std::uint8_t> bytes, int maxDimension);

} // namespace strike
