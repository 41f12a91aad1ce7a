// The manifest and the committed files: entries expand as documented, every entry of the real
// manifest renders, and the files under assets/ are the ones it makes, in the right formats.
#include "Generator.h"
#include "Pictures.h"
#include "Sounds.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace assetgen {
namespace {

const std::string kRepo = ASSETGEN_REPO_DIR;

TEST(Manifest, VariantsExpandWithCountingSeeds) {
    Json m = Json::parse(
        R"({"sounds": [{"file": "sounds/step_{n}.wav", "kind": "footstep", "seed": 10, "variants": 3},
                                        {"file": "sounds/one.wav", "kind": "tones"}],
                             "pictures": [{"file": "pictures/a.png", "kind": "icon"}]})");
    std::vector<Entry> entries = readEntries(m);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].file, "sounds/step_1.wav");
    EXPECT_EQ(entries[2].file, "sounds/step_3.wav");
    EXPECT_EQ(entries[0].seed, 10u);
    EXPECT_EQ(entries[2].seed, 12u);
    EXPECT_EQ(entries[3].seed, nameHash("sounds/one.wav"));
    EXPECT_TRUE(entries[3].sound);
    EXPECT_FALSE(entries[4].sound);
}

TEST(Manifest, MistakesAreErrors) {
    for (
        const char* text :
        {R"({"sounds": [{"file": "sounds/a.wav", "kind": "tones"}, {"file": "sounds/a.wav", "kind": "tones"}]})",
         R"({"sounds": [{"file": "sounds/a.png", "kind": "tones"}]})",
         R"({"sounds": [{"file": "sounds/a.wav"}]})",
         R"({"sounds": [{"file": "sounds/a.wav", "kind": "tones", "variants": 2}]})"}) {
        EXPECT_THROW(readEntries(Json::parse(text)), std::runtime_error) << text;
    }
}

class RealManifest : public ::testing::Test {
protected:
    Json manifest = readJsonFile(kRepo + "/tools/assetgen/manifest.json");
    std::vector<Entry> entries = readEntries(manifest);
    Options options() const {
        Options o;
        o.assetsDir = kRepo + "/assets";
        return o;
    }
};

// Speech is left out: it runs the installed speech synthesizer.
TEST_F(RealManifest, EverySoundRendersInRange) {
    for (const Entry& e : entries) {
        if (!e.sound || e.kind == "speech") continue;
        Buffer b = renderSound(e);
        ASSERT_FALSE(b.empty()) << e.file;
        EXPECT_LE(peakOf(b), 1.f) << e.file;
        EXPECT_GT(peakOf(b), 0.05f) << e.file;
    }
}

TEST_F(RealManifest, EveryPictureRendersWithinTheSizeRange) {
    for (const Entry& e : entries) {
        if (e.sound) continue;
        Canvas c = renderPicture(e, kRepo + "/assets");
        EXPECT_GE(std::min(c.width(), c.height()), 16) << e.file;
        EXPECT_LE(std::max(c.width(), c.height()), 256) << e.file;
    }
}

TEST_F(RealManifest, CommittedFilesAreAllThereAndSound) {
    std::ostringstream out, err;
    EXPECT_EQ(checkFiles(entries, options(), out, err), 0) << err.str();
}

TEST_F(RealManifest, MakesEveryFileTheContentNames) {
    std::ostringstream out;
    EXPECT_EQ(listMissingRefs(entries, options(), out), 0) << out.str();
}

TEST(ContentReferences, NamesBecomeFilesByKeyAndExtension) {
    std::set<std::string> refs = contentReferences(kRepo + "/tests/tools/fixtures");
    EXPECT_EQ(refs, (std::set<std::string>{"sounds/bark.wav", "sounds/step_1.wav", "pictures/icon_gun.png",
                                           "pictures/maps/a.png", "sounds/extra/horn.wav"}));
    // A name with a folder is a path under assets/; a bare name lives in sounds/ or pictures/.
}

} // namespace
} // namespace assetgen
