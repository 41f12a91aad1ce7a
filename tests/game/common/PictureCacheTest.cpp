// The content's pictures are decoded once per run and shared while the file keeps its bytes; an
// edited or broken file is read again, and a broken one is reported at every look-up.

#include "scenes/common/PictureCache.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Texture.h"
#include "tests/support/QuietLog.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace strike::test {
namespace {

namespace fs = std::filesystem;

// Climbs four levels from this source file (common, game, tests, then the project root) and goes
// down into assets/pictures. Moving this file to another depth breaks the path, and the pictures
// have to be on the machine that runs the test.
fs::path shippedPicture(const char* name) {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets" /
           "pictures" / (std::string(name) + ".png");
}

// The cache is static and outlives a test, so it is emptied on both sides of each one. The scratch
// folder carries the running test's name, so tests of this fixture with different names do not
// write over each other's picture.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        PictureCache::clear();
        dir = fs::temp_directory_path() /
              ("strikeops-pictures-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run skips TearDown and leaves its folder behind, so anything old goes
        // first. Removing a folder that is not there is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "picture.png";
    }
    void TearDown() override {
        PictureCache::clear();
        fs::remove_all(dir);
    }
    // Without overwrite_existing the copy would throw as soon as picture.png exists, and the tests
    // put a second picture over the first.
    void put(const char* shipped) {
        fs::copy_file(shippedPicture(shipped), file, fs::copy_options::overwrite_existing);
    }

    QuietLog quiet;
    fs::path dir;
    fs::path file;
};

TEST_F(PictureCacheTest, APictureIsDecodedOnceAndSharedAsTheLoaderDecodesIt) {
    put("cash");
    const auto first = PictureCache::load(file);
    ASSERT_NE(first, nullptr);
    // Equality of shared pointers means the very same Sprite object, not merely equal pixels.
    EXPECT_EQ(PictureCache::load(file), first);
    const auto direct = Texture::load(file.string());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(first->texture()->pixels(), direct->pixels());
    EXPECT_EQ(first->size(), glm::vec2(direct->width(), direct->height()));
}

// The cases form one sequence on a single file: each change starts from what the case before it
// left, so reordering them changes what is tested.
TEST_F(PictureCacheTest, AChangedFileIsReadAgainAndABrokenOneNamedAtEveryLookUp) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expectLike; // the shipped picture the look-up gives, null for none
    };
    const Case cases[] = {
        {"another picture in its place", [&] { put("gold"); }, "gold"},
        {"the first one back", [&] { put("cash"); }, "cash"},
        {"broken", [&] { std::ofstream(file, std::ios::trunc) << "not a picture"; }, nullptr},
        {"removed", [&] { fs::remove(file); }, nullptr},
        {"good again", [&] { put("gold"); }, "gold"},
    };
    put("cash");
    auto previous = PictureCache::load(file);
    ASSERT_NE(previous, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The first look-up after a change has to read the file, the second has to reuse that
        // result or, for a bad file, report it again.
        for (int lookUp = 0; lookUp < 2; ++lookUp) {
            // Emptied before each look-up, so a count of 1 below belongs to that look-up alone and
            // a silent second failure would show as 0.
            Log::clear();
            const auto now = PictureCache::load(file);
            if (!c.expectLike) {
                EXPECT_EQ(now, nullptr);
                EXPECT_EQ(Log::count("Texture::load: "), 1u) << "look-up " << lookUp;
                continue;
            }
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->texture()->pixels(),
                      Texture::load(shippedPicture(c.expectLike).string())->pixels());
            if (lookUp == 0) {
                // The old sprite is still held by previous, so a new one cannot land on its
                // address and the comparison is reliable. Bad files leave previous alone: "good
                // again" is compared with the sprite from "the first one back".
                EXPECT_NE(now, previous) << "decoded afresh";
            } else {
                EXPECT_EQ(now, previous) << "then kept";
            }
            previous = now;
        }
    }
}

// Headless for one test, as the command line sets it; back to windowed afterwards.
struct HeadlessRun {
    HeadlessRun() { Application::setHeadless(true); }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so the headless
    // setting does not leak into later tests.
    ~HeadlessRun() { Application::setHeadless(false); }
};

// A file that cannot be opened gives an empty string, which is why the caller checks the size
// before using offsets.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// CRC-32 as PNG chunks use it, bit by bit from the lowest bit, with all bits inverted at the start
// and the end. The range from .. from + count must lie inside bytes; it is not checked.
std::uint32_t crcOf(const std::string& bytes, std::size_t from, std::size_t count) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = from; i < from + count; ++i) {
        // Through unsigned char, because a negative char would spread its sign into the upper 24
        // bits.
        c ^= static_cast<unsigned char>(bytes[i]);
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

// Highest byte first, the order PNG stores its numbers in: 9000 is 0x2328 and becomes 00 00 23 28.
// Overwrites four existing bytes and does not grow the string.
void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xffu);
}

TEST_F(PictureCacheTest, AHeadlessRunOutlinesEveryShippedPictureAtItsDecodedSizeWithoutDecodingIt) {
    const fs::path pictures = shippedPicture("cash").parent_path();
    int seen = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(pictures)) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const auto decoded = Texture::load(entry.path().string());
        ASSERT_NE(decoded, nullptr);
        std::shared_ptr<const Sprite> outlined;
        {
            // The inner scope ends headless mode right after this look-up, so the later one runs
            // windowed.
            HeadlessRun headless;
            outlined = PictureCache::load(entry.path());
        }
        ASSERT_NE(outlined, nullptr);
        EXPECT_EQ(outlined->size(), glm::vec2(decoded->width(), decoded->height()));
        // Blank: every pixel transparent black, and no pixel memory behind them.
        const Texture& blank = *outlined->texture();
        EXPECT_EQ(blank.width(), decoded->width());
        EXPECT_EQ(blank.height(), decoded->height());
        EXPECT_TRUE(blank.pixels().empty());
        for (const glm::ivec2 at : {glm::ivec2(0, 0), glm::ivec2(blank.width() - 1, blank.height() - 1),
                                    glm::ivec2(blank.width() / 2, blank.height() / 2)})
            EXPECT_EQ(blank.pixel(at.x, at.y), glm::u8vec4(0)) << at.x << "," << at.y;
        // A windowed look-up afterwards decodes the picture itself.
        const auto drawn = PictureCache::load(entry.path());
        ASSERT_NE(drawn, nullptr);
        // The file's bytes have not changed since the headless look-up, so this fails if the cache
        // hands out the kept outline in place of the decoded picture.
        EXPECT_EQ(drawn->texture()->pixels(), decoded->pixels());
        ++seen;
    }
    // Keeps the test from passing on an empty or nearly empty folder, where the loop would check
    // nothing.
    EXPECT_GE(seen, 20);
}

TEST_F(PictureCacheTest, AHeadlessRunRefusesADamagedPictureWithOneLineAsTheDecoderWould) {
    const std::string good = bytesOf(shippedPicture("cash"));
    // The edits below write at offsets up to 32 and cut 12 bytes off the end, so the file has to
    // be longer than that.
    ASSERT_GT(good.size(), 100u);
    // After the 8-byte signature and a 4-byte length, the header chunk has its type at 12, 13 data
    // bytes from 16 and its CRC at 29. The CRC covers type and data, 17 bytes from 12, so it is
    // computed after the width is written.
    const auto oversized = [&] {
        std::string b = good;
        putBigEndian(b, 16, 9000); // the header's width, with its CRC made right again
        putBigEndian(b, 29, crcOf(b, 12, 17));
        return b;
    };
    const auto flipped = [&] {
        std::string b = good;
        b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x40);
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The end chunk has no data, so its length, type and CRC make up exactly the 12 bytes dropped
    // in the second case.
    const Case cases[] = {
        {"cut in half", good.substr(0, good.size() / 2), "ends inside its chunk"},
        {"its end chunk gone", good.substr(0, good.size() - 12), "ends before its end chunk"},
        {"a byte flipped", flipped(), "(its CRC does not match)"},
        {"not a picture", "GIF89a and more bytes than a header", "is not a PNG picture"},
        {"too wide", oversized(), "is 9000x"},
    };
    HeadlessRun headless;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream closes at the end of this statement, so the bytes are on disk before
        // the look-up.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        for (int lookUp = 0; lookUp < 2; ++lookUp) {
            Log::clear();
            EXPECT_EQ(PictureCache::load(file), nullptr);
            EXPECT_EQ(Log::count("PictureCache::load: '" + file.string() + "' "), 1u);
            EXPECT_EQ(Log::count(c.reason), 1u);
        }
    }
    // Whole again: outlined at its size.
    put("cash");
    const auto whole = PictureCache::load(file);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->size(),
              glm::vec2(Texture::load(file.string())->width(), Texture::load(file.string())->height()));
}

} // namespace
} // namespace strike::test
