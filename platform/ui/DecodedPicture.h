#pragma once
// DecodedPicture: what a picture decoder (PngDecoder, JpegDecoder) hands Texture: RGBA8 pixels,
// top row first, or the reason it produced none. The reason reads after the picture's name in
// log lines and download errors ("'logo.png' is damaged (IHDR: CRC error)").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes on success
    std::string error;              // empty on success

    // "is damaged (reason)": the file is not a sound picture of its kind.
    static DecodedPicture damaged(std::string_view reason);
    // "is WxH, expected at most MxM": refused from its header, before any pixel is decoded.
    static DecodedPicture tooLarge(std::uint64_t width, std::uint64_t height, int maxDimension);
};

} // namespace strike
