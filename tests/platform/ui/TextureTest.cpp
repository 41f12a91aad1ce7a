// Texture and Sprite: PNG decoding through stb_image, clear refusals of missing, garbage and
// oversized pictures, sprites cut from textures, and Image sizing and filling from its sprite.

#include "platform/ui/Texture.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace strike::test {
namespace {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device entropy;
        path = fs::temp_directory_path() /
               ("strike-ui-" + std::to_string(entropy()) + std::to_string(entropy()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

TEST(Texture, LoadsAPngWithItsPixelsTopRowFirst) {
    TempDir dir;
    // 2x2: red, green / blue, half-transparent white.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string path = (dir.path / "tile.png").string();
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, rgba, 8), 0);
    auto tex = Texture::load(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(tex->pixel(1, 1), glm::u8vec4(255, 255, 255, 128));
    EXPECT_EQ(tex->pixel(2, 0), glm::u8vec4(0)); // outside
    auto other = Texture::load(path);
    EXPECT_NE(tex->id(), other->id());
}

TEST(Texture, MissingGarbageAndOversizedFilesLogAndReturnNull) {
    QuietLog quiet;
    TempDir dir;
    // A PNG signature and header chunk claiming 9000x9000, with no picture after it.
    std::string hugeHeader("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\x23\x28\x08\x06\0\0\0\0\0\0\0",
                           33);
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", (dir.path / "nope.png").string(), "cannot open"},
        {"garbage", dir.file("garbage.png", "this is not a picture at all"), "not a PNG or JPEG"},
        {"truncated", dir.file("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)), "damaged"},
        {"oversized", dir.file("huge.png", hugeHeader), "is 9000x9000, expected at most 8192x8192"},
        {"a folder", dir.path.string(), "Texture::load"},
    };
    for (const Case& c : cases) {
        Log::clear();
        EXPECT_EQ(Texture::load(c.path), nullptr) << c.what;
        EXPECT_TRUE(Log::contains("Texture::load")) << c.what;
        EXPECT_TRUE(Log::contains(c.reason)) << c.what;
    }
}

// Pictures stb_image would mishandle are refused before it sees them: JPEG Huffman tables of
// more than 256 codes (it would write past its tables), whole or cut short by the end of the
// file, and PNG chunks claiming more bytes than the file has (it would allocate them first).
// A valid 4x4 PNG whose IDAT chunk then claims 0x7FFFFFF0 bytes.
std::string pngClaimingHugeChunk() {
    std::vector<std::uint8_t> rgba(4 * 4 * 4, 200);
    int size = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), 16, 4, 4, 4, &size);
    std::string bytes(reinterpret_cast<const char*>(png), static_cast<std::size_t>(size));
    STBIW_FREE(png);
    const std::size_t idat = bytes.find("IDAT");
    bytes.replace(idat - 4, 4, std::string("\x7F\xFF\xFF\xF0", 4));
    return bytes;
}

TEST(Texture, PicturesStbImageWouldMishandleAreRefusedBeforeDecoding) {
    const std::string soi("\xFF\xD8", 2);
    // DHT: length, class/slot 0, sixteen code counts, then one value per code.
    auto table = [](std::vector<int> counts, bool cut) {
        std::string codes;
        int total = 0;
        for (int c : counts) {
            codes.push_back(static_cast<char>(c));
            total += c;
        }
        const int length = 2 + 1 + 16 + total;
        std::string dht("\xFF\xC4", 2);
        dht.push_back(static_cast<char>(length >> 8));
        dht.push_back(static_cast<char>(length & 0xFF));
        dht.push_back('\0');
        dht += cut ? codes.substr(0, 11) : codes + std::string(static_cast<std::size_t>(total), '\x01');
        return dht;
    };
    std::vector<int> many(16, 0), few(16, 0);
    many[2] = many[3] = 200;
    few[1] = 2;
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"400 codes", soi + table(many, false) + "\xFF\xD9",
         "is damaged (a Huffman table holds more than 256 codes)"},
        {"400 codes, the file cut in the counts", soi + table(many, true),
         "is damaged (a Huffman table holds more than 256 codes)"},
        {"a sound table, but no picture", soi + table(few, false) + "\xFF\xD9", "is damaged ("},
        {"a PNG chunk claiming 2 GiB", pngClaimingHugeChunk(),
         "is damaged (a chunk runs past the end of the file)"},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(c.bytes.data());
        TextureDecodeResult r = Texture::tryDecode(std::span(data, c.bytes.size()), c.what);
        EXPECT_EQ(r.texture, nullptr) << c.what;
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << c.what << ": " << r.error;
    }
}

TEST(Texture, FromPixelsChecksTheBufferAgainstTheSize) {
    QuietLog quiet;
    EXPECT_NE(Texture::fromPixels(2, 1, std::vector<std::uint8_t>(8, 255)), nullptr);
    Log::clear();
    EXPECT_EQ(Texture::fromPixels(2, 2, std::vector<std::uint8_t>(8, 255), "short"), nullptr);
    EXPECT_TRUE(Log::contains("'short' has 8 bytes, expected 16"));
    EXPECT_EQ(Texture::fromPixels(0, 2, {}), nullptr);
    EXPECT_EQ(Texture::fromPixels(Texture::kMaxDimension + 1, 1, {}), nullptr);
}

TEST(Sprite, CutsARectangleAndClipsItToTheTexture) {
    QuietLog quiet;
    auto tex = Texture::fromPixels(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 0), "atlas");
    auto whole = Sprite::create(tex);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->size(), glm::vec2(64, 32));
    auto part = Sprite::create(tex, Rect{{16, 8}, {16, 16}});
    EXPECT_EQ(part->uvMin(), glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(part->uvMax(), glm::vec2(0.5f, 0.75f));
    auto clipped = Sprite::create(tex, Rect{{48, 0}, {32, 32}});
    EXPECT_EQ(clipped->size(), glm::vec2(16, 32));
    EXPECT_EQ(Sprite::create(tex, Rect{{70, 0}, {10, 10}}), nullptr);
    EXPECT_EQ(Sprite::create(nullptr), nullptr);
}

TEST(Image, NativeSizeAndFilledRectsFollowTheSprite) {
    UiRig rig;
    GameObject& bar = rig.box("Health", {100, 100}, {10, 10});
    auto& image = *bar.getComponent<Image>();
    image.setSprite(
        Sprite::create(Texture::fromPixels(200, 20, std::vector<std::uint8_t>(200 * 20 * 4, 255))));
    image.setNativeSize();
    EXPECT_EQ(image.screenRect(), (Rect{{100, 100}, {200, 20}}));

    image.setType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        Rect screen, uv;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::Left,
         0.25f,
         {{100, 100}, {50, 20}},
         {{0, 0}, {0.25f, 1}}},
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::Right,
         0.25f,
         {{250, 100}, {50, 20}},
         {{0.75f, 0}, {0.25f, 1}}},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::Bottom,
         0.5f,
         {{100, 100}, {200, 10}},
         {{0, 0.5f}, {1, 0.5f}}},
        {Image::FillMethod::Vertical,
         Image::FillOrigin::Top,
         0.5f,
         {{100, 110}, {200, 10}},
         {{0, 0}, {1, 0.5f}}},
        {Image::FillMethod::Horizontal,
         Image::FillOrigin::Left,
         7.f,
         {{100, 100}, {200, 20}},
         {{0, 0}, {1, 1}}},
        {Image::FillMethod::Radial360,
         Image::FillOrigin::Top,
         0.3f,
         {{100, 100}, {200, 20}},
         {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        EXPECT_EQ(image.filledScreenRect(), c.screen) << int(c.method) << "/" << int(c.origin);
        EXPECT_EQ(image.filledUvRect(), c.uv) << int(c.method) << "/" << int(c.origin);
    }
    EXPECT_EQ(image.fillAmount(), 0.3f);
}

} // namespace
} // namespace strike::test
