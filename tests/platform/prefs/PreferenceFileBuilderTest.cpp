// A new profile's file is made whole under a temporary name and only then given its name: it is
// complete the moment it exists, never replaces a file already there, and leaves nothing beside it.

#include "platform/prefs/PreferenceFileBuilder.h"
#include "PrefsTestSupport.h"

#include <algorithm>

namespace strike::test {
namespace {

using Outcome = PreferenceFileBuilder::Outcome;

// `value` has no declared type, so SQLite applies no conversion and typeof() shows what was really
// bound.
constexpr const char* kTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";

// Sorted because directory iteration has no defined order, which would make comparisons of more
// than one name unstable.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

using PreferenceFileBuilderTest = PrefsFileTest;

TEST_F(PreferenceFileBuilderTest, BuildsAnEmptyWalProfileAndLeavesNothingElseBeside) {
    const PreferenceFileBuilder::Result built = PreferenceFileBuilder::build(file(), kTable);
    ASSERT_EQ(built.outcome, Outcome::Built) << built.reason;
    // The folder is listed before the file is opened below, since opening a WAL database can
    // itself create "-wal" and "-shm" files.
    EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"prefs.db"});

    RawDatabase raw(file());
    EXPECT_EQ(raw.row("PRAGMA quick_check"), "ok");
    EXPECT_EQ(raw.row("PRAGMA journal_mode"), "wal");
    // SQLite stores the statement without IF NOT EXISTS, so the expected text differs from kTable
    // in that part.
    EXPECT_EQ(raw.row("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    EXPECT_EQ(raw.row("SELECT count(*) FROM prefs"), "0");
}

TEST_F(PreferenceFileBuilderTest, BuildsTheGivenRowsAsTheStoreCommitsThem) {
    // The rows cover the three kinds (0 integer, 1 float, 2 string) and two texts that break
    // careless handling: a NUL inside a value, which needs the explicit length 3, and a key that
    // would end a pasted SQL string.
    const PreferenceMap rows = {{"cash", 500},
                                {"tenth", 0.1f},
                                {"name", std::string("Zielfernrohr ✓")},
                                {"nul", std::string("a\0b", 3)},
                                {"'); DROP TABLE prefs; --", 1}};
    ASSERT_EQ(PreferenceFileBuilder::build(file(), kTable, rows).outcome, Outcome::Built);
    RawDatabase raw(file());
    EXPECT_EQ(raw.row("SELECT count(*) FROM prefs"), "5");
    EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'cash'"), "0|integer|500");
    EXPECT_EQ(raw.row("SELECT kind, typeof(value) FROM prefs WHERE key = 'tenth'"), "1|real");
    // SQLite's length() of a text stops at the first NUL and would give 1 here. The cast to a blob
    // counts all 3 bytes.
    EXPECT_EQ(raw.row("SELECT kind, typeof(value), length(CAST(value AS BLOB)) FROM prefs WHERE key = 'nul'"),
              "2|text|3");
    // Inside an SQL literal two quotes stand for one, so this finds the key that starts with a
    // single quote.
    EXPECT_EQ(raw.row("SELECT value FROM prefs WHERE key = '''); DROP TABLE prefs; --'"), "1");
    // The store reads every row back exactly.
    const auto store = open();
    EXPECT_EQ(store->getInt("cash"), 500);
    // Exact comparison holds because a float widened to SQLite's 8-byte real and narrowed again
    // gives the same float.
    EXPECT_EQ(store->getFloat("tenth"), 0.1f);
    EXPECT_EQ(store->getString("name"), "Zielfernrohr ✓");
    EXPECT_EQ(store->getString("nul"), std::string("a\0b", 3));
}

TEST_F(PreferenceFileBuilderTest, NeverReplacesAFileThatIsAlreadyThere) {
    // The empty file matters as much as the full one: a file of zero bytes still occupies the
    // name, so a check by size or content would wrongly let it be replaced.
    for (const std::string& bytes : {std::string("keep me"), std::string()}) {
        SCOPED_TRACE("a file of " + std::to_string(bytes.size()) + " bytes");
        writeBytes(file(), bytes);
        EXPECT_EQ(PreferenceFileBuilder::build(file(), kTable).outcome, Outcome::AlreadyThere);
        EXPECT_EQ(readBytes(file()), bytes);
        EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"prefs.db"});
    }
}

TEST_F(PreferenceFileBuilderTest, AFolderItCannotWriteInGetsNothingAndSaysWhy) {
    // The parent folder does not exist and the builder does not create it, so the build ends at
    // its first step, before there is a file to clean up.
    const fs::path missing = dir.path / "missing" / "prefs.db";
    const PreferenceFileBuilder::Result built = PreferenceFileBuilder::build(missing, kTable);
    EXPECT_EQ(built.outcome, Outcome::Failed);
    EXPECT_NE(built.reason.find("cannot create a temporary file"), std::string::npos) << built.reason;
    EXPECT_TRUE(namesIn(dir.path).empty());
}

TEST_F(PreferenceFileBuilderTest, TheStoreOpensANewProfileCompleteAndSavesIntoIt) {
    {
        const auto store = open();
        // Before any write the file is already a whole profile another process can read.
        RawDatabase raw(file());
        EXPECT_EQ(raw.row("SELECT count(*) FROM prefs"), "0");
        store->setInt("dollars", 500);
        ASSERT_TRUE(store->flush());
        // The second connection was opened before the write and still sees it, because a new read
        // in WAL mode starts from the latest commit.
        EXPECT_EQ(raw.row("SELECT kind, value FROM prefs WHERE key = 'dollars'"), "0|500");
    }
    // `raw` is declared after the store and so closes first. The store is then the last
    // connection, and its close removes the WAL sidecars that would otherwise be listed here.
    EXPECT_EQ(namesIn(dir.path), std::vector<std::string>{"prefs.db"});
    EXPECT_EQ(open()->getInt("dollars"), 500);
    EXPECT_FALSE(Log::contains("PreferenceStore"));
}

} // namespace
} // namespace strike::test
