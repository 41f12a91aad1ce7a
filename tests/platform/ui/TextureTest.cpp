// Texture and Sprite: PNG and JPEG decoding (every PNG kind to 8-bit RGBA), clear refusals of
// missing, garbage, damaged, hostile and oversized pictures, sprites cut from textures, and Image
// sizing and filling from its sprite.

#include "platform/ui/Texture.h"
#include "platform/ui/Sprite.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace strike::test {
namespace {

namespace fs = std::filesystem;

// Tests keep one as a local, so the destructor clears the directory on every way out of the test,
// including the early return of a failed ASSERT. Hand it on by reference: a copy would delete the
// same directory when it dies.
struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device entropy;
        // Two random draws keep test processes running side by side apart. A clash would go
        // unnoticed, because create_directories accepts a directory that already exists.
        path = fs::temp_directory_path() /
               ("strike-ui-" + std::to_string(entropy()) + std::to_string(entropy()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing. An exception leaving a
        // destructor would end the whole test program, so a leftover file is tolerated instead.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string file(const std::string& name, const std::string& bytes) const {
        // Binary mode matters where text mode rewrites line ends, since the PNG signature itself
        // contains CR and LF. The stream is a temporary that closes at the end of this statement,
        // so the bytes are on disk before the path is returned.
        std::ofstream(path / name, std::ios::binary) << bytes;
        return (path / name).string();
    }
};

// PNG stores its integers most significant byte first. Each cast keeps the low eight bits of the
// shifted value, so 9000 (0x2328) becomes 00 00 23 28. The result is always four bytes long, zero
// bytes included.
std::string bigEndian32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// A PNG signature and an IHDR chunk (8-bit RGBA) with its CRC, and nothing after it.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // Type and data are joined first because the chunk's CRC covers both. The explicit length 5
    // keeps the three trailing zeros, which a plain C string would lose.
    const std::string chunk =
        "IHDR" + bigEndian32(width) + bigEndian32(height) + std::string("\x08\x06\0\0\0", 5);
    // The length field stays out of the sum, as PNG's CRC does not cover it.
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    // 13 counts only the data: 4 bytes of width, 4 of height and the 5 that follow. The four type
    // letters are not part of it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian32(13) + chunk +
           bigEndian32(static_cast<std::uint32_t>(crc));
}

// Pixels that vary from one to the next, so compressed data is long enough to cut.
std::vector<std::uint8_t> noise(int width, int height, int channels) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height * channels));
    // A fixed seed gives the same bytes on every run, so the sizes and cut points of the pictures
    // built from them do not drift between runs.
    std::minstd_rand rng(7);
    for (std::uint8_t& v : px)
        v = static_cast<std::uint8_t>(rng());
    return px;
}

// Output callback for the stb writers. They may hand over a picture in several pieces, so each
// piece is appended in order. The context must point to the std::string that collects them.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

// The stride of width * channels means rows without padding, so px must hold exactly height such
// rows.
std::string pngOf(int width, int height, int channels, const std::vector<std::uint8_t>& px) {
    std::string out;
    stbi_write_png_to_func(appendTo, &out, width, height, channels, px.data(), width * channels);
    return out;
}

// Quality 100 keeps the loss small, which the colour tolerances further down depend on.
std::string jpegOf(int width, int height, int channels, const std::vector<std::uint8_t>& px) {
    std::string out;
    stbi_write_jpg_to_func(appendTo, &out, width, height, channels, px.data(), 100);
    return out;
}

// The span views the string's own memory, so bytes has to live through the call. A temporary
// passed as the argument does. Tests that imitate a stricter caller lower maxDimension.
TextureDecodeResult decodeBytes(const std::string& bytes, int maxDimension = Texture::kMaxDimension) {
    return Texture::tryDecode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                              "test", maxDimension);
}

TEST(Texture, LoadsAPngWithItsPixelsTopRowFirst) {
    TempDir dir;
    // 2x2: red, green / blue, half-transparent white.
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    std::string path = (dir.path / "tile.png").string();
    // The stride is 8 bytes, two pixels of four. This is an ASSERT because without the file every
    // later check would only report a missing picture.
    ASSERT_NE(stbi_write_png(path.c_str(), 2, 2, 4, rgba, 8), 0);
    auto tex = Texture::load(path);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 2);
    EXPECT_EQ(tex->height(), 2);
    // Red at (0, 0) settles the row order, as a bottom-up decode would put blue there. Pixel (1,
    // 1) begins at byte (1 * 2 + 1) * 4 = 12 and shows that half alpha leaves the white at 255
    // rather than scaling it.
    EXPECT_EQ(tex->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(tex->pixel(1, 1), glm::u8vec4(255, 255, 255, 128));
    // Column 2 is the first past the right edge. Plain index arithmetic would give byte 8, the
    // blue pixel of the next row, so zero here proves x is checked on its own.
    EXPECT_EQ(tex->pixel(2, 0), glm::u8vec4(0)); // outside
    // Loading the same path twice gives two textures with separate ids.
    auto other = Texture::load(path);
    EXPECT_NE(tex->id(), other->id());
}

TEST(Texture, MissingGarbageAndOversizedFilesLogAndReturnNull) {
    QuietLog quiet;
    TempDir dir;
    // A sound PNG header claiming 9000x9000, with no picture after it.
    const std::string hugeHeader = pngHeaderOnly(9000, 9000);
    // reason is a fragment looked for in the log, so the rest of the message may change freely.
    struct Case {
        const char* what;
        std::string path;
        const char* reason;
    };
    // The garbage row carries a .png name, so its refusal rests on the contents. The truncated row
    // has the full 8-byte signature plus two zeros, which is why it counts as damaged rather than
    // as an unknown format. The folder row asks only for the common prefix and leaves the exact
    // reason open.
    const Case cases[] = {
        {"missing", (dir.path / "nope.png").string(), "cannot open"},
        {"garbage", dir.file("garbage.png", "this is not a picture at all"), "not a PNG or JPEG"},
        {"truncated", dir.file("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)), "damaged"},
        {"oversized", dir.file("huge.png", hugeHeader), "is 9000x9000, expected at most 8192x8192"},
        {"a folder", dir.path.string(), "Texture::load"},
    };
    for (const Case& c : cases) {
        // Clearing for each row keeps a message logged by an earlier one from satisfying this one.
        Log::clear();
        EXPECT_EQ(Texture::load(c.path), nullptr) << c.what;
        EXPECT_TRUE(Log::contains("Texture::load")) << c.what;
        EXPECT_TRUE(Log::contains(c.reason)) << c.what;
    }
}

// A valid 4x4 PNG whose IDAT chunk then claims 0x7FFFFFF0 bytes.
std::string pngClaimingHugeChunk() {
    std::string bytes = pngOf(4, 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 200));
    // A PNG chunk starts with its four length bytes, directly before the type letters, so the
    // length sits at idat - 4.
    const std::size_t idat = bytes.find("IDAT");
    // 0x7FFFFFF0 is 15 below the largest length PNG permits, so the number itself is legal and the
    // decoder fails only when the data runs out. The CRC does not cover the length and therefore
    // still matches.
    bytes.replace(idat - 4, 4, std::string("\x7F\xFF\xFF\xF0", 4));
    return bytes;
}

// A valid JPEG whose frame header then claims `width` x `height`.
std::string jpegClaiming(int width, int height) {
    std::string bytes = jpegOf(16, 16, 3, noise(16, 16, 3));
    // From the marker on there are two marker bytes, two of length and one of sample precision, so
    // the height starts at offset 5 and the width at 7, both high byte first. 60000 is 0xEA60 and
    // is written as EA 60. Values must fit in 16 bits.
    const std::size_t sof = bytes.find("\xFF\xC0");
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height & 0xFF);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

// A valid JPEG whose scan then names Huffman tables 3 for its first component, which the file
// never defines (a decoder that trusts the number reads past its tables).
std::string jpegUsingAnUndefinedTable() {
    std::string bytes = jpegOf(16, 16, 3, noise(16, 16, 3));
    // After the marker come two length bytes, the component count and the first component's id,
    // which puts its table selectors at offset 6.
    const std::size_t sos = bytes.find("\xFF\xDA");
    // The high four bits choose the DC table and the low four the AC table, so 0x33 asks for
    // number 3 of both.
    bytes[sos + 6] = '\x33';
    return bytes;
}

// Keeps the leading part of the file, rounding the byte count down: 10 bytes at 0.75 leave 7. The
// string is taken by value, so the caller's picture stays whole. keep belongs between 0 and 1, as
// more would pad with zeros.
std::string cut(std::string bytes, double keep) {
    bytes.resize(static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep));
    return bytes;
}

TEST(Texture, DamagedAndHostilePicturesAreRefusedWithTheirReason) {
    // The start-of-image marker. Put before a lone table, it makes the bytes recognisable as a
    // JPEG.
    const std::string soi("\xFF\xD8", 2);
    // DHT: length, class/slot 0, sixteen code counts, then one value per code.
    auto table = [](std::vector<int> counts, bool cutShort) {
        std::string codes;
        int total = 0;
        for (int c : counts) {
            codes.push_back(static_cast<char>(c));
            total += c;
        }
        // The length counts its own two bytes but not the marker: 400 codes give 2 + 1 + 16 + 400
        // = 419, stored as 01 A3.
        const int length = 2 + 1 + 16 + total;
        std::string dht("\xFF\xC4", 2);
        dht.push_back(static_cast<char>(length >> 8));
        dht.push_back(static_cast<char>(length & 0xFF));
        dht.push_back('\0');
        // The short form stops after 11 of the 16 counts while the length still promises the whole
        // table, so the reader runs out of file in the middle of them.
        dht += cutShort ? codes.substr(0, 11) : codes + std::string(static_cast<std::size_t>(total), '\x01');
        return dht;
    };
    std::vector<int> many(16, 0), few(16, 0);
    // Index i holds the number of codes that are i + 1 bits long. This asks for 200 codes each of
    // 3 and 4 bits, although only 8 different 3-bit codes exist and a table holds at most 256
    // values. The other table asks for two 2-bit codes, which fits.
    many[2] = many[3] = 200;
    few[1] = 2;
    std::string badCrc = pngOf(4, 4, 4, noise(4, 4, 4));
    // Signature 8, length 4, type 4 and data 13 add up to 29, the first CRC byte. XOR with a
    // nonzero value changes it whatever it was.
    badCrc[29] = static_cast<char>(badCrc[29] ^ 0x55); // the IHDR chunk's CRC
    // error is compared whole, unlike the log fragments of the load test. Some texts come from
    // libpng and libjpeg, so a library with other wording would need these rows updated.
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
        int maxDimension = Texture::kMaxDimension;
    };
    // The header-only PNGs have no pixels behind them, so their size must be refused before any
    // picture data is read. In the PNG garbage row the letters "garb" are taken as a chunk length
    // and "age," as its type; libpng prints the comma as its hex code, hence age[2C]. In the JPEG
    // garbage row the byte after FF is 'g', which is 0x67.
    const Case cases[] = {
        {"a PNG cut in its picture data", cut(pngOf(32, 32, 4, noise(32, 32, 4)), 0.6),
         "is damaged (the file ends early)"},
        {"a JPEG cut in its scan", cut(jpegOf(32, 32, 3, noise(32, 32, 3)), 0.7),
         "is damaged (Premature end of JPEG file)"},
        {"a PNG claiming 9000x9000", pngHeaderOnly(9000, 9000), "is 9000x9000, expected at most 8192x8192"},
        {"a PNG claiming the widest a PNG may be", pngHeaderOnly(0x7FFFFFFF, 1),
         "is 2147483647x1, expected at most 8192x8192"},
        {"a JPEG claiming 60000x60000", jpegClaiming(60000, 60000),
         "is 60000x60000, expected at most 8192x8192"},
        {"a JPEG over a download's limit", jpegClaiming(4097, 16), "is 4097x16, expected at most 4096x4096",
         4096},
        {"a JPEG Huffman table of 400 codes", soi + table(many, false) + "\xFF\xD9",
         "is damaged (Bogus Huffman table definition)"},
        {"a JPEG Huffman table of 400 codes, the file cut in the counts", soi + table(many, true),
         "is damaged (Premature end of JPEG file)"},
        {"a JPEG scan using a Huffman table never defined", jpegUsingAnUndefinedTable(),
         "is damaged (Huffman table 0x03 was not defined)"},
        {"a sound JPEG Huffman table, but no picture", soi + table(few, false) + "\xFF\xD9",
         "is damaged (JPEG datastream contains no image)"},
        {"a PNG chunk claiming 2 GiB", pngClaimingHugeChunk(), "is damaged (the file ends early)"},
        {"a PNG header with a wrong CRC", badCrc, "is damaged (IHDR: CRC error)"},
        {"garbage after the PNG signature",
         std::string("\x89PNG\r\n\x1a\n", 8) + "garbage, garbage and garbage",
         "is damaged (age[2C]: invalid chunk type)"},
        {"garbage after the JPEG signature", std::string("\xFF\xD8\xFF", 3) + "garbage, garbage and garbage",
         "is damaged (Unsupported marker type 0x67)"},
    };
    for (const Case& c : cases) {
        // The limit comes from the row, so the 4097-wide JPEG is refused at 4096 although the
        // default limit would let that size through.
        TextureDecodeResult r = decodeBytes(c.bytes, c.maxDimension);
        EXPECT_EQ(r.texture, nullptr) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
}

// A PNG written by libpng with the given layout; rows are `width` samples of `channels` each at
// `depth` bits, packed as the format has them.
struct PngLayout {
    int colourType;
    // Below 8 bits several samples share a byte, the first one in the highest bits.
    int depth;
    bool interlaced = false;
    std::vector<png_color> palette = {};
    // May be shorter than the palette. Entries past its end are opaque, as PNG defines for tRNS.
    std::vector<png_byte> paletteAlpha = {}; // tRNS for palettes
    // Borrowed, not owned: it must outlive the call to pngWritten.
    const png_color_16* key = nullptr;       // tRNS colour key for grey and RGB
};

std::string pngWritten(int width, int height, const PngLayout& layout,
                       const std::vector<std::uint8_t>& packed) {
    std::string out;
    // No error handlers are given and no jump point is set, so a layout libpng refuses ends the
    // test program. Pass only combinations the format allows.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A lambda without captures converts to the plain function pointer libpng wants. The output
    // string therefore travels as the io pointer.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    // The header values go in first, because palette and transparency are interpreted by the
    // colour type and depth set here.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), layout.depth,
                 layout.colourType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()),
                     nullptr);
    // Grey and RGB files name one colour as transparent instead of listing alphas, so the list is
    // null with count 0.
    if (layout.key) png_set_tRNS(png, info, nullptr, 0, layout.key);
    // Writes what comes before the picture data, so palette and transparency have to be set by
    // now.
    png_write_info(png, info);
    // Derived from the buffer, so it also works when samples share bytes: four 2-bit samples in
    // one row give 1, and 9x9 RGB gives 243 / 9 = 27. Each row must start on a new byte and height
    // must not be 0.
    const std::size_t rowBytes = packed.size() / static_cast<std::size_t>(height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(packed.data()) + static_cast<std::size_t>(y) * rowBytes);
    // libpng runs all the Adam7 passes itself from these full rows, so interlaced layouts take the
    // same packed buffer as the others.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Every kind of PNG comes out as 8-bit RGBA with the file's own values: palettes and grey
// expanded (low bit depths scaled to 0..255), tRNS as alpha, 16-bit samples cut to the high byte,
// interlaced rows put back in place, alpha 255 where the file has none.
TEST(Texture, EveryKindOfPngDecodesToEightBitRgba) {
    // The members are index, red, green, blue and grey, so only the grey one is set here and only
    // the three colours in the next.
    const png_color_16 greyKey{0, 0, 0, 0, 0x80};
    const png_color_16 rgbKey{0, 0x10, 0x20, 0x30, 0};
    struct Case {
        const char* what;
        int width, height;
        PngLayout layout;
        std::vector<std::uint8_t> packed;
        std::vector<std::uint8_t> rgba;
    };
    // Nine is one more than Adam7's 8x8 pattern, so the passes must also cope with a partly filled
    // tile at the right and bottom.
    std::vector<std::uint8_t> adam7, adam7Rgba; // 9x9, each pixel its own colour
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const std::uint8_t px[4] = {std::uint8_t(x * 20), std::uint8_t(y * 20), std::uint8_t(x * y), 200};
            // The file gets three channels and the expectation four. Its fourth is then set to
            // 255, since an RGB file has no alpha and px's 200 must not show up.
            adam7.insert(adam7.end(), px, px + 3);
            adam7Rgba.insert(adam7Rgba.end(), px, px + 4);
            adam7Rgba.back() = 255;
        }
    // The bits 00 01 10 11 are palette indices 0 to 3, and 101 in the top bits of the 1-bit row is
    // white, black, white. Four-bit grey scales by 17: 5 becomes 85 and 15 becomes 255. Sample
    // 0x12FF becomes 0x12, cut and not rounded. A colour key clears alpha but keeps the colour,
    // and it must match in full: blue 0x31 instead of 0x30 stays opaque.
    const Case cases[] = {
        {"8-bit palette with alpha",
         3,
         1,
         {PNG_COLOR_TYPE_PALETTE, 8, false, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {255, 128}},
         {2, 1, 0},
         {0, 0, 255, 255, 0, 255, 0, 128, 255, 0, 0, 255}},
        {"2-bit palette",
         4,
         1,
         {PNG_COLOR_TYPE_PALETTE, 2, false, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}},
         {0b00011011},
         {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}},
        {"1-bit grey",
         3,
         1,
         {PNG_COLOR_TYPE_GRAY, 1},
         {0b10100000},
         {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}},
        {"4-bit grey", 2, 1, {PNG_COLOR_TYPE_GRAY, 4}, {0x5F}, {85, 85, 85, 255, 255, 255, 255, 255}},
        {"8-bit grey with a colour key",
         2,
         1,
         {PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, &greyKey},
         {0x80, 0x81},
         {0x80, 0x80, 0x80, 0, 0x81, 0x81, 0x81, 255}},
        {"16-bit grey with alpha",
         1,
         1,
         {PNG_COLOR_TYPE_GRAY_ALPHA, 16},
         {0x12, 0x34, 0xAB, 0xCD},
         {0x12, 0x12, 0x12, 0xAB}},
        {"16-bit RGB",
         1,
         1,
         {PNG_COLOR_TYPE_RGB, 16},
         {0x12, 0xFF, 0x34, 0x00, 0x56, 0x80},
         {0x12, 0x34, 0x56, 255}},
        {"8-bit RGB with a colour key",
         2,
         1,
         {PNG_COLOR_TYPE_RGB, 8, false, {}, {}, &rgbKey},
         {0x10, 0x20, 0x30, 0x10, 0x20, 0x31},
         {0x10, 0x20, 0x30, 0, 0x10, 0x20, 0x31, 255}},
        {"16-bit RGBA", 1, 1, {PNG_COLOR_TYPE_RGB_ALPHA, 16}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 3, 5, 7}},
        {"interlaced 8-bit RGB", 9, 9, {PNG_COLOR_TYPE_RGB, 8, true}, adam7, adam7Rgba},
    };
    for (const Case& c : cases) {
        TextureDecodeResult r = decodeBytes(pngWritten(c.width, c.height, c.layout, c.packed));
        // Continuing instead of asserting lets the other kinds still be tested, and it avoids
        // using the null texture below.
        if (!r.texture) {
            ADD_FAILURE() << c.what << ": " << r.error;
            continue;
        }
        EXPECT_EQ(r.texture->width(), c.width) << c.what;
        EXPECT_EQ(r.texture->height(), c.height) << c.what;
        // Comparing the whole buffer covers row order and size at once, 9 * 9 * 4 = 324 bytes for
        // the interlaced picture.
        EXPECT_EQ(r.texture->pixels(), c.rgba) << c.what;
    }
}

// JPEG is lossy: four flat 8x8 blocks come back within a few levels of their colours, opaque.
TEST(Texture, AJpegDecodesToItsColoursOpaque) {
    const std::uint8_t colours[4][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {240, 240, 240}};
    std::vector<std::uint8_t> rgb(16 * 16 * 3), grey(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Blocks are numbered left to right, then down: x = 9, y = 3 gives 0 * 2 + 1 = 1. They
            // coincide with JPEG's own 8x8 blocks, so each one is flat when it is compressed.
            const int block = (y / 8) * 2 + x / 8;
            std::memcpy(&rgb[static_cast<std::size_t>((y * 16 + x) * 3)], colours[block], 3);
            // The four blocks become 40, 100, 160 and 220.
            grey[static_cast<std::size_t>(y * 16 + x)] = static_cast<std::uint8_t>(40 + block * 60);
        }
    TextureDecodeResult colour = decodeBytes(jpegOf(16, 16, 3, rgb));
    TextureDecodeResult greys = decodeBytes(jpegOf(16, 16, 1, grey));
    ASSERT_NE(colour.texture, nullptr) << colour.error;
    ASSERT_NE(greys.texture, nullptr) << greys.error;
    ASSERT_EQ(colour.texture->width(), 16);
    ASSERT_EQ(greys.texture->height(), 16);
    for (int block = 0; block < 4; ++block) {
        // Block 3 is sampled at (11, 12).
        const int x = (block % 2) * 8 + 3, y = (block / 2) * 8 + 4; // inside the block, off its edges
        const glm::ivec4 got(colour.texture->pixel(x, y)), grey4(greys.texture->pixel(x, y));
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(got[c], colours[block][c], 6) << "block " << block << " channel " << c;
            // All three channels must equal the one grey value, so a colour cast would fail as
            // well.
            EXPECT_NEAR(grey4[c], 40 + block * 60, 3) << "grey block " << block << " channel " << c;
        }
        EXPECT_EQ(got.a, 255);
        EXPECT_EQ(grey4.a, 255);
    }
}

// Stray bytes between a JPEG's segments are skipped: the picture is the same.
TEST(Texture, AJpegWithStrayBytesBetweenSegmentsDecodesTheSame) {
    const std::string jpeg = jpegOf(16, 16, 3, noise(16, 16, 3));
    std::string padded = jpeg;
    // Inserted just before the start of the scan. None of the bytes is 0xFF, so they cannot pass
    // for a marker, and the explicit length keeps the leading zero.
    padded.insert(padded.find("\xFF\xDA"), std::string("\0\x01\x02", 3));
    TextureDecodeResult plain = decodeBytes(jpeg), stray = decodeBytes(padded);
    ASSERT_NE(plain.texture, nullptr) << plain.error;
    ASSERT_NE(stray.texture, nullptr) << stray.error;
    // Exact equality is fair despite lossy compression, because both strings hold the same
    // compressed data.
    EXPECT_EQ(stray.texture->pixels(), plain.texture->pixels());
}

// A 16x8 JPEG of two flat 8x8 blocks of inks, stored inverted (255: no ink) as Adobe software
// does, compressed as CMYK or as YCCK.
std::string inkJpeg(J_COLOR_SPACE stored, const std::uint8_t (&inks)[2][4]) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which may already need it to
    // report a problem.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The library allocates the output itself and writes its address and length back through these
    // two variables, so both must stay alive until compression finishes.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = 16;
    cinfo.image_height = 8;
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space and choose a stored one of their own, so this
    // call comes after in_color_space and before jpeg_set_colorspace, whose choice would otherwise
    // be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_colorspace(&cinfo, stored);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row serves all eight, as the picture changes only from left to right: x / 8 is 0 for the
    // first block and 1 for the second.
    std::vector<std::uint8_t> row(16 * 4);
    for (int x = 0; x < 16; ++x)
        std::memcpy(&row[static_cast<std::size_t>(x * 4)], inks[x / 8], 4);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied only after finishing, when address and size are final. Destroying the compressor does
    // not release this buffer, hence the free that follows.
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

// Each colour is its ink's complement scaled by the black ink's: (255, 128, 0) under no black,
// half of it under half black.
TEST(Texture, CmykAndYcckJpegsDecodeToTheColoursTheirInksMake) {
    // With inverted storage a channel is its value times the black value over 255. In the second
    // block 255 * 128 / 255 = 128 and 128 * 128 / 255 is about 64.
    const std::uint8_t inks[2][4] = {{255, 128, 0, 255}, {255, 128, 0, 128}};
    const int expected[2][3] = {{255, 128, 0}, {128, 64, 0}};
    for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        TextureDecodeResult r = decodeBytes(inkJpeg(stored, inks));
        if (!r.texture) {
            ADD_FAILURE() << "colour space " << int(stored) << ": " << r.error;
            continue;
        }
        for (int block = 0; block < 2; ++block) {
            // Samples x = 3 and x = 11, well inside each block.
            const glm::ivec4 got(r.texture->pixel(block * 8 + 3, 4));
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], expected[block][c], 4)
                    << "colour space " << int(stored) << " block " << block;
            EXPECT_EQ(got.a, 255);
        }
    }
}

TEST(Texture, FromPixelsChecksTheBufferAgainstTheSize) {
    QuietLog quiet;
    EXPECT_NE(Texture::fromPixels(2, 1, std::vector<std::uint8_t>(8, 255)), nullptr);
    Log::clear();
    // 2 * 2 pixels of four bytes need 16, and the log has to name both numbers.
    EXPECT_EQ(Texture::fromPixels(2, 2, std::vector<std::uint8_t>(8, 255), "short"), nullptr);
    EXPECT_TRUE(Log::contains("'short' has 8 bytes, expected 16"));
    // An empty buffer is exactly what 0 * 2 pixels need, so this refusal can only come from the
    // size itself.
    EXPECT_EQ(Texture::fromPixels(0, 2, {}), nullptr);
    EXPECT_EQ(Texture::fromPixels(Texture::kMaxDimension + 1, 1, {}), nullptr);
}

TEST(Texture, ABlankTextureIsTransparentBlackOfItsSizeWithoutPixelMemory) {
    QuietLog quiet;
    const auto blank = Texture::blank(300, 20, "outline");
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->width(), 300);
    EXPECT_EQ(blank->height(), 20);
    EXPECT_EQ(blank->name(), "outline");
    // No storage exists here, yet pixel() must still answer. The points below try both far
    // corners, the middle and one column past the edge.
    EXPECT_TRUE(blank->pixels().empty());
    for (const glm::ivec2 at :
         {glm::ivec2(0, 0), glm::ivec2(299, 19), glm::ivec2(150, 7), glm::ivec2(300, 0)})
        EXPECT_EQ(blank->pixel(at.x, at.y), glm::u8vec4(0)) << at.x << "," << at.y;
    EXPECT_NE(blank->id(), Texture::blank(300, 20, "outline")->id());
    // Zero, negative and one over the limit.
    for (const glm::ivec2 size :
         {glm::ivec2(0, 4), glm::ivec2(4, -1), glm::ivec2(Texture::kMaxDimension + 1, 1)}) {
        Log::clear();
        EXPECT_EQ(Texture::blank(size.x, size.y, "bad"), nullptr);
        EXPECT_TRUE(Log::contains("Texture::blank: 'bad' is ")) << size.x << "x" << size.y;
    }
}

TEST(Sprite, CutsARectangleAndClipsItToTheTexture) {
    QuietLog quiet;
    // The pixels are irrelevant here; only the 64x32 size enters the results.
    auto tex = Texture::fromPixels(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 0), "atlas");
    auto whole = Sprite::create(tex);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->size(), glm::vec2(64, 32));
    auto part = Sprite::create(tex, Rect{{16, 8}, {16, 16}});
    // 16 / 64 and 8 / 32 are both 0.25; the far corner is 32 / 64 = 0.5 and 24 / 32 = 0.75. These
    // fractions are exact in a float, so plain equality works.
    EXPECT_EQ(part->uvMin(), glm::vec2(0.25f, 0.25f));
    EXPECT_EQ(part->uvMax(), glm::vec2(0.5f, 0.75f));
    // The rectangle would reach x = 80 on a texture 64 wide, leaving 16 of its 32 columns.
    auto clipped = Sprite::create(tex, Rect{{48, 0}, {32, 32}});
    EXPECT_EQ(clipped->size(), glm::vec2(16, 32));
    // Starting at 70 leaves nothing to show, and that gives null rather than an empty sprite.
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
    // The size comes from the sprite while the lower corner stays at (100, 100).
    EXPECT_EQ(image.screenRect(), (Rect{{100, 100}, {200, 20}}));

    image.setType(Image::Type::Filled);
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        float amount;
        Rect screen, uv;
    };
    // Filling a quarter from the right starts at 100 + 200 - 50 = 250 and at u = 0.75. Screen y
    // grows upwards but v grows downwards, so the bottom half is y 100 to 110 with v from 0.5. An
    // amount of 7 acts as 1. Radial filling keeps the full rectangles whatever the amount.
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
    // One image serves all rows, so each row sets method, origin and amount and inherits nothing
    // from the one before.
    for (const Case& c : cases) {
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        EXPECT_EQ(image.filledScreenRect(), c.screen) << int(c.method) << "/" << int(c.origin);
        EXPECT_EQ(image.filledUvRect(), c.uv) << int(c.method) << "/" << int(c.origin);
    }
    // The amount from the last row is kept as given, although the radial rectangles do not show
    // it.
    EXPECT_EQ(image.fillAmount(), 0.3f);
}

} // namespace
} // namespace strike::test
