#include "platform/ui/PngDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

namespace strike {

namespace {

// What libpng's callbacks reach. libpng reports an error by calling onError, which jumps back to
// the setjmp in readHeader or readPixels: those two functions and the callbacks hold no object
// with a destructor, so the jump skips nothing that needs to run.
struct PngReadState {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    char error[256] = {};
};

void onError(png_structp png, png_const_charp message) {
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    std::snprintf(state->error, sizeof state->error, "%s", message ? message : "unknown libpng error");
    png_longjmp(png, 1);
}

// Warnings are about ancillary chunks libpng skipped (bad CRC, bad values): the pixels are sound.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* state = static_cast<PngReadState*>(png_get_io_ptr(png));
    if (length > state->bytes.size() - state->offset) png_error(png, "the file ends early");
    std::memcpy(out, state->bytes.data() + state->offset, length);
    state->offset += length;
}

// Reads the chunks up to the picture data. False on an error, the reason in the state.
bool readHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    return true;
}

// Asks libpng for 8-bit RGBA whatever the file holds, then reads every row. False on an error.
bool readPixels(png_structp png, png_infop info, png_bytepp rows, std::size_t rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    const png_byte colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // only where the file has no alpha of its own
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row size after conversion");
    png_read_image(png, rows);
    return true;
}

// The size the header claims. IHDR is always the first chunk; a file where it is not is left to
// libpng to refuse.
bool claimedSize(std::span<const std::uint8_t> b, std::uint32_t& width, std::uint32_t& height) {
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
    auto word = [&](std::size_t at) {
        return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 |
               b[at + 3];
    };
    width = word(16);
    height = word(20);
    return true;
}

// Frees libpng's state however decoding ends.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

} // namespace

bool PngDecoder::recognises(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

DecodedPicture PngDecoder::decode(std::span<const std::uint8_t> bytes, int maxDimension) {
    // Oversized pictures are named with their size, whatever follows the header.
    if (std::uint32_t w = 0, h = 0;
        claimedSize(bytes, w, h) && (w > std::uint32_t(maxDimension) || h > std::uint32_t(maxDimension)))
        return DecodedPicture::tooLarge(w, h, maxDimension);

    PngReadState state;
    state.bytes = bytes;
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info) return DecodedPicture::damaged("out of memory for the PNG reader");
    png_set_read_fn(reader.png, &state, readBytes);
    png_set_user_limits(reader.png, static_cast<png_uint_32>(maxDimension),
                        static_cast<png_uint_32>(maxDimension));

    png_uint_32 width = 0, height = 0;
    if (!readHeader(reader.png, reader.info, width, height)) return DecodedPicture::damaged(state.error);
    const auto side = static_cast<png_uint_32>(maxDimension);
    if (width == 0 || height == 0 || width > side || height > side)
        return DecodedPicture::tooLarge(width, height, maxDimension);

    DecodedPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    const std::size_t rowBytes = std::size_t(width) * 4;
    picture.rgba.resize(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (std::size_t y = 0; y < height; ++y)
        rows[y] = picture.rgba.data() + y * rowBytes;
    if (!readPixels(reader.png, reader.info, rows.data(), rowBytes))
        return DecodedPicture::damaged(state.error);
    return picture;
}

} // namespace strike
