#include "platform/ui/Texture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

// The one stb_image implementation of the UI library. Static, so another library may carry its
// own copy; PNG and JPEG only, to keep the other decoders' attack surface out.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS                                                                                  \
    (1 << 16) // so headers report their size; kMaxDimension is checked before decoding
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace strike {

namespace {

std::uint64_t nextTextureId() {
    static std::uint64_t next = 1;
    return next++;
}

bool isPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return b.size() >= 8 && std::equal(sig, sig + 8, b.begin());
}

bool isJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// stb_image makes room for a PNG chunk of the length its header claims before reading it, so a
// few hundred bytes claiming a 2 GiB chunk would ask for 2 GiB. Every chunk up to IEND must fit
// in the file.
bool pngChunksFit(std::span<const std::uint8_t> b) {
    std::size_t i = 8; // after the signature
    while (i + 8 <= b.size()) {
        const std::size_t length = (std::size_t(b[i]) << 24) | (std::size_t(b[i + 1]) << 16) |
                                   (std::size_t(b[i + 2]) << 8) | b[i + 3];
        if (length > b.size() - i - 8) return false; // the data (CRC aside) runs past the end
        if (b[i + 4] == 'I' && b[i + 5] == 'E' && b[i + 6] == 'N' && b[i + 7] == 'D') return true;
        i += 12 + length;
    }
    return true;
}

// stb_image 2.27 (Debian's) writes past its Huffman tables when a JPEG defines a table of more
// than 256 codes. Such a table is invalid JPEG, so every table is checked before stb sees it:
// the markers are walked from the start (entropy-coded data skipped), DHT segments included
// wherever they come (progressive pictures have them between scans).
bool jpegHuffmanTablesFit(std::span<const std::uint8_t> b) {
    std::size_t i = 2; // after SOI
    while (i + 1 < b.size()) {
        if (b[i] != 0xFF) { // entropy-coded data: look for the next marker
            ++i;
            continue;
        }
        const std::uint8_t marker = b[i + 1];
        // Stuffed zero, fill byte, restart markers and standalone markers carry no segment.
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
            i += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9 || i + 3 >= b.size()) return true; // end of picture
        const std::size_t length = (std::size_t(b[i + 2]) << 8) | b[i + 3];
        if (marker == 0xC4) {
            // stb reads a table cut short by the end of the file as if zeros followed, so a
            // truncated table counts the bytes that are there.
            const std::size_t end = std::min(b.size(), i + 2 + length);
            for (std::size_t t = i + 4; t < end;) {
                std::size_t codes = 0;
                for (std::size_t k = 1; k <= 16 && t + k < b.size(); ++k)
                    codes += b[t + k];
                if (codes > 256) return false;
                t += 17 + codes;
            }
        }
        i += 2 + std::max<std::size_t>(length, 2);
    }
    return true;
}

} // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)), id_(nextTextureId()) {
}

std::shared_ptr<Texture> Texture::load(const std::string& path) {
    std::error_code ec;
    auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::error("Texture::load: cannot open '", path, "' (", ec.message(), ")");
        return nullptr;
    }
    if (bytes > kMaxFileBytes) {
        Log::error("Texture::load: '", path, "' is ", bytes, " bytes, over the limit of ", kMaxFileBytes);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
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
    maxDimension = std::clamp(maxDimension, 1, kMaxDimension);
    if (!isPng(bytes) && !isJpeg(bytes)) return {nullptr, "is not a PNG or JPEG picture"};
    if (isPng(bytes) && !pngChunksFit(bytes))
        return {nullptr, "is damaged (a chunk runs past the end of the file)"};
    if (isJpeg(bytes) && !jpegHuffmanTablesFit(bytes))
        return {nullptr, "is damaged (a Huffman table holds more than 256 codes)"};
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return {nullptr, "is too large"};
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return {nullptr, std::string("is damaged (") + stbi_failure_reason() + ")"};
    if (w <= 0 || h <= 0 || w > maxDimension || h > maxDimension)
        return {nullptr, "is " + std::to_string(w) + "x" + std::to_string(h) + ", expected at most " +
                             std::to_string(maxDimension) + "x" + std::to_string(maxDimension)};
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!decoded) return {nullptr, std::string("is damaged (") + stbi_failure_reason() + ")"};
    std::vector<std::uint8_t> rgba(decoded,
                                   decoded + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(decoded);
    return {std::shared_ptr<Texture>(new Texture(w, h, std::move(rgba), std::string(what))), {}};
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name) {
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        Log::error("Texture::fromPixels: '", name, "' is ", width, "x", height, ", expected 1..",
                   kMaxDimension, " on each side");
        return nullptr;
    }
    std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        Log::error("Texture::fromPixels: '", name, "' has ", rgba.size(), " bytes, expected ", expected,
                   " (RGBA, ", width, "x", height, ")");
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(rgba), std::move(name)));
}

glm::u8vec4 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                      static_cast<std::size_t>(x)) *
                                     4];
    return {p[0], p[1], p[2], p[3]};
}

} // namespace strike
