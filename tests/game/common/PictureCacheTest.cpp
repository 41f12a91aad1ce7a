// The content's pictures are decoded once per run and shared while the file keeps its bytes; an
// edited or broken file is read again, and a broken one is reported at every look-up.

#include "scenes/common/PictureCache.h"

#include "platform/core/Log.h"
#include "platform/ui/Texture.h"
#include "tests/support/QuietLog.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace strike::test {
namespace {

namespace fs = std::filesystem;

fs::path shippedPicture(const char* name) {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets" /
           "pictures" / (std::string(name) + ".png");
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        PictureCache::clear();
        dir = fs::temp_directory_path() /
              ("strikeops-pictures-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "picture.png";
    }
    void TearDown() override {
        PictureCache::clear();
        fs::remove_all(dir);
    }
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
    EXPECT_EQ(PictureCache::load(file), first);
    const auto direct = Texture::load(file.string());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(first->texture()->pixels(), direct->pixels());
    EXPECT_EQ(first->size(), glm::vec2(direct->width(), direct->height()));
}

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
        for (int lookUp = 0; lookUp < 2; ++lookUp) {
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
                EXPECT_NE(now, previous) << "decoded afresh";
            } else {
                EXPECT_EQ(now, previous) << "then kept";
            }
            previous = now;
        }
    }
}

} // namespace
} // namespace strike::test
