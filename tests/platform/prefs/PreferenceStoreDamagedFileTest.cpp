// Files the store cannot use are moved aside untouched and the profile starts fresh; single bad
// rows are skipped without giving up the rest of the file.

#include "PrefsTestSupport.h"

#include <ctime>
#include <functional>

namespace strike::test {
namespace {

using PreferenceStoreDamagedFile = PrefsFileTest;

// The missing type on `value` lets the tests store a value of the wrong type unchanged; an INTEGER
// column would turn 5.0 or '5' into 5. SQLite also accepts NULL in a TEXT PRIMARY KEY, which the
// bad row test uses.
constexpr const char* kSchema = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";
// SQLite finds these by adding the suffix to the whole file name, as in "prefs.db-wal". That is
// why paths are extended with +=, which adds no separator, and not with /.
constexpr const char* kSidecars[] = {"-wal", "-shm"};

// A healthy profile of several pages (rollback journal, so no sidecars), written without the store.
void writeProfile(const fs::path& file, const char* schema = kSchema) {
    RawDatabase raw(file);
    raw.exec(schema);
    // 300 values of 200 characters make at least 60000 bytes, more than the 40960 that the
    // truncated case keeps. The printf precision repeats the single character 200 times.
    raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO prefs(key, kind, value) SELECT 'key' || i, 2, printf('%.200c', 'v') FROM n");
}

// The bytes of a file, or of every file in a directory.
std::string snapshot(const fs::path& path) {
    if (!fs::is_directory(path)) return readBytes(path);
    // The prefix keeps a directory from comparing equal to an empty file. The directory case holds
    // one entry and gives "directory:inside=x;", so the iteration order does not matter.
    std::string all = "directory:";
    for (const fs::directory_entry& entry : fs::directory_iterator(path))
        all += entry.path().filename().string() + "=" + readBytes(entry.path()) + ";";
    return all;
}

// Returns the first match or null, so callers assert before they read it. The pointer is to a line
// held by the log and must not be used after Log::clear().
const LogLine* firstLineWith(std::string_view fragment) {
    for (const LogLine& line : Log::lines())
        if (line.text.find(fragment) != std::string::npos) return &line;
    return nullptr;
}

// Each case damages a file in its own way, opens the store on it, then compares what was moved
// with what was there before. The reason text shows which check caught the damage, so a case
// cannot pass by failing somewhere else.
TEST_F(PreferenceStoreDamagedFile, IsMovedAsideUntouchedAndTheProfileStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason; // part of the logged reason
    };
    // The random bytes use fixed seeds, so each run damages the files in the same way.
    const Case cases[] = {
        {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(4096, 1)); },
         "file is not a database"},
        {"random bytes with sidecars",
         [](const fs::path& f) {
             writeBytes(f, randomBytes(4096, 2));
             writeBytes(fs::path(f) += "-wal", randomBytes(5000, 3));
             writeBytes(fs::path(f) += "-shm", randomBytes(32768, 4));
         },
         "file is not a database"},
        {"truncated",
         [](const fs::path& f) {
             writeProfile(f);
             // The header still records the full number of pages, so the file looks like a
             // database that has lost its end.
             writeBytes(f, readBytes(f).substr(0, 40960));
         },
         "malformed"},
        {"garbage page",
         [](const fs::path& f) {
             writeProfile(f);
             const std::string bytes = readBytes(f);
             // Replaces bytes 8192 to 12287 and keeps the length and the header. The file still
             // opens as a database, and the damage shows up in the integrity check.
             writeBytes(f, bytes.substr(0, 8192) + randomBytes(4096, 5) + bytes.substr(12288));
         },
         "quick_check"},
        {"table without kind",
         [](const fs::path& f) {
             RawDatabase raw(f);
             raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
             raw.exec("INSERT INTO prefs VALUES('key1', 5)");
         },
         "unusable prefs table"},
        {"keys not unique",
         [](const fs::path& f) { writeProfile(f, "CREATE TABLE prefs(key TEXT, kind INTEGER, value)"); },
         "unusable prefs table"},
        {"directory in its place",
         [](const fs::path& f) {
             fs::create_directory(f);
             // The file inside makes the snapshot show that the directory was moved with its
             // content.
             writeBytes(f / "inside", "x");
         },
         "cannot open"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the moved files of one case out of the count of the next.
        const fs::path profile = dir.path / std::to_string(index++);
        const fs::path file = profile / "prefs.db";
        fs::create_directory(profile);
        c.make(file);
        // Taken before the store opens, since opening moves the file away. The sidecars are read
        // here for the same reason, and just those that exist; `+=` works on a temporary copy, so
        // `file` keeps its name.
        const std::string original = snapshot(file);
        std::vector<std::pair<std::string, std::string>> sidecars;
        for (const char* suffix : kSidecars)
            if (fs::exists(fs::path(file) += suffix))
                sidecars.emplace_back(suffix, readBytes(fs::path(file) += suffix));
        Log::clear();

        // The moved file's name carries a time in whole seconds. Reading the clock before and
        // after the store's life brackets it, even when a second ticks over in between.
        const long long before = std::time(nullptr);
        {
            const auto store = PreferenceStore::open(profile);
            // The cases built with writeProfile do contain this key, so finding it would mean that
            // damaged data had been carried over.
            EXPECT_FALSE(store->hasKey("key1"));
            store->setInt("after", 1);
        }
        const long long after = std::time(nullptr);

        const std::vector<fs::path> moved = movedAsideFiles(profile);
        // One result even in the case with sidecars, so the moved sidecars are not counted here.
        // They are checked below under the moved file's name plus their suffix.
        ASSERT_EQ(moved.size(), 1u);
        const long long stamp =
            std::stoll(moved[0].filename().string().substr(std::string("prefs.db.corrupt-").size()));
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);
        // Compared with == inside EXPECT_TRUE so that a failure does not print kilobytes of binary
        // data.
        EXPECT_TRUE(snapshot(moved[0]) == original) << "the moved file differs from the damaged one";
        for (const auto& [suffix, bytes] : sidecars)
            EXPECT_TRUE(readBytes(fs::path(moved[0]) += suffix) == bytes)
                << "moved sidecar " << suffix << " differs";

        EXPECT_EQ(Log::count("is damaged"), 1u);
        const LogLine* line = firstLineWith("is damaged");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->level, LogLevel::Error);
        EXPECT_NE(line->text.find(quoted(file) + " is damaged ("), std::string::npos) << line->text;
        EXPECT_NE(line->text.find(c.reason), std::string::npos) << line->text;
        EXPECT_NE(line->text.find("moved it to " + quoted(moved[0])), std::string::npos) << line->text;

        // The fresh profile is a normal one from now on.
        EXPECT_EQ(PreferenceStore::open(profile)->getInt("after"), 1);
        // The second open must find nothing wrong: still one moved file and one log line.
        EXPECT_EQ(movedAsideFiles(profile).size(), 1u);
        EXPECT_EQ(Log::count("is damaged"), 1u);
    }
}

TEST_F(PreferenceStoreDamagedFile, UsableFilesAreKeptInPlace) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // SQLite treats a file of zero bytes as a valid empty database, and a database without the
    // table lacks it but is not damaged. The store can add its table to both.
    const Case cases[] = {
        {"empty file", [](const fs::path& f) { writeBytes(f, ""); }},
        {"database without the prefs table",
         [](const fs::path& f) { RawDatabase(f).exec("CREATE TABLE other(x)"); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path profile = dir.path / std::to_string(index++);
        fs::create_directory(profile);
        c.make(profile / "prefs.db");
        Log::clear();
        // The temporary store closes at the end of this statement, which commits the write before
        // the next line opens the file again.
        PreferenceStore::open(profile)->setInt("x", 1);
        EXPECT_EQ(PreferenceStore::open(profile)->getInt("x"), 1);
        EXPECT_TRUE(movedAsideFiles(profile).empty());
        EXPECT_FALSE(Log::contains("PreferenceStore"));
    }
}

TEST_F(PreferenceStoreDamagedFile, RowsOfUnknownKindOrWrongTypeAreSkippedWithAWarning) {
    struct BadRow {
        const char* key;
        const char* kind;  // SQL literal
        const char* value; // SQL literal
        const char* why;
    };
    // Each row breaks one rule. 'zero' stays text in the INTEGER column because it is not a
    // number. 4294967296 is 2^32, one more than 32 bits can hold, and 1e300 is a finite double far
    // above the largest float.
    const BadRow bad[] = {
        {"unknown kind", "7", "1", "kind 7 is unknown"},
        {"negative kind", "-1", "1", "kind -1 is unknown"},
        {"kind as text", "'zero'", "1", "its kind is a text value"},
        {"int as text", "0", "'5'", "kind 0 holds a text value"},
        {"int as real", "0", "5.0", "kind 0 holds a float value"},
        {"float as int", "1", "3", "kind 1 holds an integer value"},
        {"string as int", "2", "4", "kind 2 holds an integer value"},
        {"string as blob", "2", "x'00'", "kind 2 holds a blob value"},
        {"null value", "0", "NULL", "kind 0 holds a null value"},
        {"int beyond 32 bits", "0", "4294967296", "does not fit 32 bits"},
        {"float beyond 32 bits", "1", "1e300", "does not fit 32 bits"},
    };
    {
        RawDatabase raw(file());
        raw.exec(kSchema);
        // The row with the NULL key is the fourth one here and has no key for the log to name, so
        // its warning is checked separately below.
        raw.exec(
            "INSERT INTO prefs VALUES('good int', 0, 5), ('good float', 1, 2.5), ('good string', 2, 'hi'), "
            "(NULL, 0, 1)");
        for (const BadRow& row : bad)
            raw.exec(std::string("INSERT INTO prefs VALUES('") + row.key + "', " + row.kind + ", " +
                     row.value + ")");
    }
    const auto store = open();
    EXPECT_EQ(store->getInt("good int"), 5);
    EXPECT_EQ(store->getFloat("good float"), 2.5f);
    EXPECT_EQ(store->getString("good string"), "hi");
    for (const BadRow& row : bad) {
        SCOPED_TRACE(row.key);
        EXPECT_FALSE(store->hasKey(row.key));
        // The closing quote is part of the search, so one key cannot match a longer key that
        // begins with it.
        const LogLine* line = firstLineWith(std::string("skipped key '") + row.key + "'");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->level, LogLevel::Warning);
        EXPECT_NE(line->text.find(row.why), std::string::npos) << line->text;
    }
    EXPECT_TRUE(Log::contains("skipped a row in " + quoted(file()) + ": its key is a null value"));
    EXPECT_TRUE(movedAsideFiles(dir.path).empty());
    EXPECT_FALSE(Log::contains("is damaged"));

    // Other writes leave the skipped rows in the file.
    store->setInt("new", 1);
    ASSERT_TRUE(store->flush());
    // 11 bad rows, the 4 inserted beside them and "new" make 16. A store that rewrote the file
    // from what it had loaded would leave 4.
    EXPECT_EQ(RawDatabase(file()).row("SELECT count(*) FROM prefs"), std::to_string(std::size(bad) + 5));
}

TEST_F(PreferenceStoreDamagedFile, DeletingASkippedKeyRemovesItsRow) {
    {
        RawDatabase raw(file());
        raw.exec(kSchema);
        raw.exec("INSERT INTO prefs VALUES('odd', 9, 1), ('kept', 0, 1)");
    }
    const auto store = open();
    ASSERT_FALSE(store->hasKey("odd"));
    // The store does not hold this key, yet the delete must still reach the file. Dropping it as a
    // delete of nothing would leave the row to be skipped again at each open.
    store->deleteKey("odd");
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(RawDatabase(file()).row("SELECT group_concat(key) FROM prefs"), "kept");
}

} // namespace
} // namespace strike::test
