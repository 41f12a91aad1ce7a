/*
 * Turns picture files, bytes in memory or raw pixels into textures, each with its own id. load
 * checks and reads the file, then hands over to decode, which adds logging around tryDecode, where
 * the format is chosen. fromPixels and blank skip decoding but share one size check. Failures come
 * back as a null texture.
 */
#include "platform/ui/Texture.h"

#include "platform/core/Log.h"
#include "platform/ui/JpegDecoder.h"
#include "platform/ui/PngDecoder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace strike {

namespace {

// Counts from 1, so no texture gets the id 0 while the counter has not wrapped.
std::uint64_t nextTextureId() {
    static std::uint64_t next = 1;
    return next++;
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)), id_(nextTextureId()) {
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing.
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::error("Texture::load: cannot open '", path, "' (", ec.message(), ")");
        return nullptr;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (bytes > kMaxFileBytes) {
        Log::error("Texture::load: '", path, "' is ", bytes, " bytes, over the limit of ", kMaxFileBytes);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    // A short read also sets the stream's fail state, so a file that shrank after its size was
    // taken is refused rather than decoded half empty.
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
        Log::error("Texture::load: cannot read '", path, "'");
        return nullptr;
    }
    return decode(data, path);
}

std::shared_ptr<Texture> Texture::decode(std::span<const std::uint8_t> bytes, std::string_view what) {
    TextureDecodeResult result = tryDecode(bytes, what);
    if (!result.texture) Log::error("Texture::load: '", what, "' ", result.error);
    return std::move(result.texture);
}

TextureDecodeResult Texture::tryDecode(std::span<const std::uint8_t> bytes, std::string_view what,
                                       int maxDimension) {
    // The caller can tighten the limit but not lift it: 20000 becomes 8192, and 0 or less becomes
    // 1.
    maxDimension = std::clamp(maxDimension, 1, kMaxDimension);
    DecodedPicture picture;
    // The format is chosen from the bytes, so a wrong file extension does not matter.
    if (PngDecoder::recognises(bytes))
        picture = PngDecoder::decode(bytes, maxDimension);
    else if (JpegDecoder::recognises(bytes))
        picture = JpegDecoder::decode(bytes, maxDimension);
    else
        return {nullptr, "is not a PNG or JPEG picture"};
    // A non-empty error text is the failure signal; the pixels are used only without one.
    if (!picture.error.empty()) return {nullptr, std::move(picture.error)};
    // The constructor is private, so std::make_shared cannot reach it.
    return {std::shared_ptr<Texture>(
                new Texture(picture.width, picture.height, std::move(picture.rgba), std::string(what))),
            {}};
}

namespace {

bool sizeFits(const char* what, const std::string& name, int width, int height) {
    if (width > 0 && height > 0 && width <= Texture::kMaxDimension && height <= Texture::kMaxDimension)
        return true;
    Log::error(what, ": '", name, "' is ", width, "x", height, ", expected 1..", Texture::kMaxDimension,
               " on each side");
    return false;
}

} // namespace

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name) {
    // Must come before the byte count: a negative side cast to size_t would become huge. Past this
    // check the count is at most 8192 * 8192 * 4 = 268435456.
    if (!sizeFits("Texture::fromPixels", name, width, height)) return nullptr;
    std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        Log::error("Texture::fromPixels: '", name, "' has ", rgba.size(), " bytes, expected ", expected,
                   " (RGBA, ", width, "x", height, ")");
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

std::shared_ptr<Texture> Texture::blank(int width, int height, std::string name) {
    if (!sizeFits("Texture::blank", name, width, height)) return nullptr;
    // Built directly, since fromPixels would refuse the empty pixel vector.
    return std::shared_ptr<Texture>(new Texture(width, height, {}, std::move(name)));
}

glm::u8vec4 Texture::pixel(int x, int y) const {
    // The empty check covers blank textures, where coordinates inside the picture still have no
    // bytes behind them.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return glm::u8vec4(0);
    // Four bytes per pixel, row by row: in a picture 10 wide, column 3 of row 2 starts at (2 * 10
    // + 3) * 4 = 92.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x)) *
                                     4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace strike
