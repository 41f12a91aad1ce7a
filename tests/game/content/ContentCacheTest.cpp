// The content of a folder is read once while its files stay the same, and read again after any
// change to them.

#include "scenes/content/ContentCache.h"

#include "ContentFixture.h"
#include "scenes/content/ContentLoader.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace strike::test {
namespace {

namespace fs = std::filesystem;

// Clears the static cache first so that the first look-up really reads, and last so that nothing
// of this folder stays for other tests.
TEST(ContentCache, AnUnchangedFolderIsReadOnceAndGivesWhatLoadContentGives) {
    ContentCache::clear();
    ContentFixture fixture;
    fixture.write();
    const std::shared_ptr<const ContentLoadResult> first = ContentCache::load(fixture.dir);
    ASSERT_TRUE(first->ok());
    EXPECT_EQ(ContentCache::load(fixture.dir), first) << "the same read, not a new one";
    const ContentLoadResult fresh = loadContent(fixture.dir);
    // Stops here when the counts differ, since the loop indexes both lists by the length of one.
    ASSERT_EQ(first->content.levels.size(), fresh.content.levels.size());
    for (std::size_t i = 0; i < fresh.content.levels.size(); ++i)
        EXPECT_EQ(first->content.levels[i].name, fresh.content.levels[i].name);
    EXPECT_EQ(first->content.weapons.size(), fresh.content.weapons.size());
    ContentCache::clear();
}

TEST(ContentCache, AnyChangeToTheFilesReadsTheFolderAgain) {
    // Each case pairs a change with a check that has to be false before it and true after it.
    struct Case {
        const char* what;
        std::function<void(ContentFixture&)> change;        // made after the first read
        std::function<bool(const ContentLoadResult&)> seen; // true when the new read shows it
    };
    const Case cases[] = {
        {"a level renamed (same length)",
         [](ContentFixture& f) {
             // "Level 3" and "Level X" are both seven characters, so the file keeps its size and a
             // cache that compared sizes alone would miss the change.
             f.levels[2]["name"] = "Level X";
             f.write();
         },
         [](const ContentLoadResult& r) { return r.ok() && r.content.levels[2].name == "Level X"; }},
        {"a level added",
         [](ContentFixture& f) {
             // Goes into a new file, level09.json, while the eight existing ones are written again
             // with the same text.
             f.levels.push_back(minimalLevel(9));
             f.write();
         },
         [](const ContentLoadResult& r) { return r.ok() && r.content.levels.size() == 9; }},
        {"a file removed", [](ContentFixture& f) { f.remove("menu.json"); },
         [](const ContentLoadResult& r) { return !r.ok(); }},
        {"a file broken", [](ContentFixture& f) { f.writeText("weapons.json", "{"); },
         [](const ContentLoadResult& r) { return !r.ok(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContentFixture fixture;
        // The fixture names its levels "Yard"; this gives the third one a name as long as the one
        // the rename uses.
        fixture.levels[2]["name"] = "Level 3";
        fixture.write();
        const std::shared_ptr<const ContentLoadResult> before = ContentCache::load(fixture.dir);
        ASSERT_TRUE(before->ok());
        // Proves the check can fail, so its success after the change is not a coincidence.
        ASSERT_FALSE(c.seen(*before));
        c.change(fixture);
        const std::shared_ptr<const ContentLoadResult> after = ContentCache::load(fixture.dir);
        // The old result is still held here, so a new one cannot have its address.
        EXPECT_NE(after, before);
        EXPECT_TRUE(c.seen(*after));
        EXPECT_EQ(ContentCache::load(fixture.dir), after) << "kept again until the next change";
    }
    ContentCache::clear();
}

// The last look-up returns to the first folder after the second was read, so it would fail if the
// second folder's content were given for the first.
TEST(ContentCache, AnotherFolderIsReadOnItsOwn) {
    ContentFixture a;
    ContentFixture b;
    a.write();
    b.levels[0]["name"] = "Other";
    b.write();
    const auto fromA = ContentCache::load(a.dir);
    const auto fromB = ContentCache::load(b.dir);
    ASSERT_TRUE(fromA->ok() && fromB->ok());
    EXPECT_NE(fromA->content.levels[0].name, fromB->content.levels[0].name);
    EXPECT_EQ(ContentCache::load(a.dir)->content.levels[0].name, fromA->content.levels[0].name);
    ContentCache::clear();
}

} // namespace
} // namespace strike::test
