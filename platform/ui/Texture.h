#pragma once
// Texture: RGBA8 pixels in memory, decoded from a PNG (libpng) or JPEG (libjpeg-turbo) file or made from
// pixels. Rows are stored top row first, as in the picture file. Textures are shared
// (shared_ptr) between sprites; a renderer uploads them keyed by id(), which is never reused.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace strike {

class Texture;

// A decoded picture, or why it could not be decoded.
struct TextureDecodeResult {
    std::shared_ptr<Texture> texture; // null on failure
    std::string error;                // empty on success: "is not a PNG or JPEG picture", ...
};

class Texture {
public:
    // Larger pictures are refused: they are broken or hostile, never game art.
    static constexpr int kMaxDimension = 8192;
    // Files above this size are refused before reading.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    // nullptr and one log line (naming the file and the reason) for a missing, unreadable, broken,
    // non-PNG/JPEG or oversized file.
    static std::shared_ptr<Texture> load(const std::string& path);
    // The same from bytes in memory (a download); `what` names them in log lines.
    static std::shared_ptr<Texture> decode(std::span<const std::uint8_t> bytes, std::string_view what);
    // The same without a log line: the error comes back as text (downloads report it their own
    // way). Pictures wider or taller than `maxDimension` (at most kMaxDimension) are refused
    // before their pixels are decoded.
    static TextureDecodeResult tryDecode(std::span<const std::uint8_t> bytes, std::string_view what,
                                         int maxDimension = kMaxDimension);
    // `rgba` must hold width * height * 4 bytes, top row first.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = "pixels");
    // A picture of this size whose every pixel is transparent black, holding no pixel memory
    // (pixels() is empty): for runs that never draw. Sizes as fromPixels; nullptr and a log line
    // otherwise.
    static std::shared_ptr<Texture> blank(int width, int height, std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height * 4 bytes, top row first; empty for a blank() texture.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    std::uint64_t id() const { return id_; }
    // The pixel at column x, row y from the top; transparent black outside the picture.
    glm::u8vec4 pixel(int x, int y) const;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name);

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t id_;
};

} // namespace strike
