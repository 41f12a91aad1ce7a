#include "platform/ui/JpegDecoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace strike {

namespace {

// libjpeg's error manager with a place to jump back to. error_exit must not return, so onFail
// jumps to the setjmp in readHeader or readPixels: those functions and the callbacks hold no
// object with a destructor, so the jump skips nothing that needs to run.
struct JpegErrors {
    jpeg_error_mgr base; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void failWith(j_common_ptr cinfo, const char* message) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", message);
    std::longjmp(errors->jump, 1);
}

[[noreturn]] void onError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX];
    cinfo->err->format_message(cinfo, message);
    failWith(cinfo, message);
}

// Warnings (level -1) that leave the pixels sound; every other warning means corrupt picture
// data that libjpeg would paper over, and refuses the picture. Trace messages are ignored.
void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;
    const int code = cinfo->err->msg_code;
    // Stray bytes between segments (which libjpeg skips) are common in files from odd encoders.
    if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM || code == JWRN_BOGUS_ICC ||
        code == JWRN_EXTRANEOUS_DATA)
        return;
    onError(cinfo);
}

// Called by libjpeg as it works through the file; input_scan_number counts the scans read.
void onProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > JpegDecoder::kMaxScans) {
        char message[JMSG_LENGTH_MAX];
        std::snprintf(message, sizeof message, "a progressive picture of more than %d scans",
                      JpegDecoder::kMaxScans);
        failWith(cinfo, message);
    }
}

// Sets up the decompressor over the bytes (its allocations report failure through error_exit).
bool create(jpeg_decompress_struct& cinfo, JpegErrors& errors, jpeg_progress_mgr& progress,
            std::span<const std::uint8_t> bytes) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&cinfo);
    progress.progress_monitor = onProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    return true;
}

// Reads the markers up to the first scan. False on an error, the reason in the error manager.
bool readHeader(jpeg_decompress_struct& cinfo, JpegErrors& errors) {
    if (setjmp(errors.jump)) return false;
    jpeg_read_header(&cinfo, TRUE);
    return true;
}

// Inverted CMYK (Adobe's way, which libjpeg passes through) to RGBA, in place: each colour is its
// ink's complement scaled by the black ink's, rounded as x * k / 255.
void cmykToRgba(std::uint8_t* pixel, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i, pixel += 4) {
        const unsigned k = pixel[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned t = pixel[c] * k + 128;
            pixel[c] = static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        }
        pixel[3] = 0xFF;
    }
}

// Decodes every row into `rgba` (image_width * 4 bytes a row). Kept out of readPixels, so no
// variable of it is live across that function's setjmp.
[[gnu::noinline]] void decodeRows(jpeg_decompress_struct& cinfo, std::uint8_t* rgba) {
    const bool inks = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const auto common = reinterpret_cast<j_common_ptr>(&cinfo);
    if (cinfo.output_components != 4 || cinfo.output_width != cinfo.image_width ||
        cinfo.output_height != cinfo.image_height)
        failWith(common, "unexpected output format");
    const std::size_t rowBytes = std::size_t(cinfo.output_width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgba + std::size_t(cinfo.output_scanline) * rowBytes;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) failWith(common, "no rows");
    }
}

// False on an error, the reason in the error manager.
bool readPixels(jpeg_decompress_struct& cinfo, JpegErrors& errors, std::uint8_t* rgba) {
    if (setjmp(errors.jump)) return false;
    decodeRows(cinfo, rgba);
    return true;
}

// Frees libjpeg's state however decoding ends.
struct JpegReader {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    // Safe on a decompressor never made or half made (zeroed: nothing allocated to free).
    ~JpegReader() { jpeg_destroy_decompress(&cinfo); }
};

} // namespace

bool JpegDecoder::recognises(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

DecodedPicture JpegDecoder::decode(std::span<const std::uint8_t> bytes, int maxDimension) {
    JpegReader reader;
    jpeg_decompress_struct& cinfo = reader.cinfo;
    cinfo.err = jpeg_std_error(&reader.errors.base);
    reader.errors.base.error_exit = onError;
    reader.errors.base.emit_message = onMessage;
    if (!create(cinfo, reader.errors, reader.progress, bytes) || !readHeader(cinfo, reader.errors))
        return DecodedPicture::damaged(reader.errors.message);
    const auto side = static_cast<JDIMENSION>(maxDimension);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 || cinfo.image_width > side ||
        cinfo.image_height > side)
        return DecodedPicture::tooLarge(cinfo.image_width, cinfo.image_height, maxDimension);

    DecodedPicture picture;
    picture.width = static_cast<int>(cinfo.image_width);
    picture.height = static_cast<int>(cinfo.image_height);
    picture.rgba.resize(std::size_t(cinfo.image_width) * cinfo.image_height * 4);
    if (!readPixels(cinfo, reader.errors, picture.rgba.data()))
        return DecodedPicture::damaged(reader.errors.message);
    if (cinfo.out_color_space == JCS_CMYK) cmykToRgba(picture.rgba.data(), picture.rgba.size() / 4);
    return picture;
}

} // namespace strike
