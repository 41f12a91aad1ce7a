// prefs.db on disk: exact round trips, what the file holds, when writes are committed, and what
// happens when a commit or the profile directory fails.

#include "PrefsTestSupport.h"

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>
#include <variant>

namespace strike::test {
namespace {

using PreferenceStoreFile = PrefsFileTest;

// Writes the values through one store and reads them through another, so what comes back has been
// through the file and not just through memory.
TEST_F(PreferenceStoreFile, EveryValueSurvivesReopenBitForBit) {
    using Value = std::variant<int, float, std::string>;
    const float inf = std::numeric_limits<float>::infinity();
    // The strings include one that reads as a number and must stay text, and the empty string
    // serves both as a value and as a key, which must not be taken for a missing one.
    const std::pair<std::string, Value> values[] = {
        {"zero", 0},
        {"minus one", -1},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"not a float", 16777217}, // 2^24 + 1: lost if ints went through a float
        {"tenth", 0.1f},
        {"minus zero", -0.0f},
        {"smallest denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", FLT_MAX},
        {"lowest float", -FLT_MAX},
        {"infinity", inf},
        {"minus infinity", -inf},
        {"empty", std::string()},
        {"unicode", std::string("Zielfernrohr ✓ 狙击 🎯")},
        {"embedded nul", std::string("a\0b", 3)},
        {"looks like a number", std::string("42")},
        {"long", std::string(100000, 'z')},
        {"", std::string("empty key")},
        {"'); DROP TABLE prefs; --", std::string("quote in key")},
    };
    {
        const auto store = open();
        for (const auto& [key, value] : values) {
            if (const int* i = std::get_if<int>(&value)) store->setInt(key, *i);
            if (const float* f = std::get_if<float>(&value)) store->setFloat(key, *f);
            if (const std::string* s = std::get_if<std::string>(&value)) store->setString(key, *s);
        }
        // No flush: closing the store commits.
    }
    const auto store = open();
    for (const auto& [key, value] : values) {
        SCOPED_TRACE("key '" + key + "'");
        ASSERT_TRUE(store->hasKey(key));
        if (const int* i = std::get_if<int>(&value)) {
            // The fallbacks 12345 and "?" do not occur in the table, so a value that was not found
            // cannot pass for a stored one.
            EXPECT_EQ(store->getInt(key, 12345), *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // Compares bits because == takes -0.0 and 0.0 as equal and would miss a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat(key, 12345.f)),
                      std::bit_cast<std::uint32_t>(*f));
        } else {
            EXPECT_EQ(store->getString(key, "?"), std::get<std::string>(value));
        }
    }
    EXPECT_FALSE(Log::contains("PreferenceStore"));
}

TEST_F(PreferenceStoreFile, FileHoldsOneTypedRowPerKeyInWalMode) {
    const auto store = open();
    store->setInt("i", 5);
    store->setFloat("f", 2.5f);
    store->setString("s", "x");
    store->setString("replaced", "text first");
    // The first flush puts "replaced" in the file as text, so the second has to change an existing
    // row. Without it both writes would fall into one batch and just the last would reach the
    // file.
    ASSERT_TRUE(store->flush());
    store->setInt("replaced", 9);
    ASSERT_TRUE(store->flush());

    RawDatabase raw(file());
    EXPECT_EQ(raw.row("SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    EXPECT_EQ(raw.row("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'i'"), "0|integer|5");
    EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'f'"), "1|real|2.5");
    EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 's'"), "2|text|x");
    // The kind must change together with the value. An old kind 2 beside the integer 9 would make
    // the row unreadable at the next open.
    EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'replaced'"), "0|integer|9");
    // Five writes to four keys leave four rows.
    EXPECT_EQ(raw.row("SELECT count(*) FROM prefs"), "4");
}

TEST_F(PreferenceStoreFile, DeletedKeysStayDeletedAfterReopen) {
    {
        const auto store = open();
        store->setInt("a", 1);
        store->setInt("b", 2);
        store->setInt("c", 3);
        store->setInt("d", 4);
        ASSERT_TRUE(store->flush());
        // This batch mixes a delete, a delete followed by a write, and a plain overwrite. "d" is
        // left out of it and must keep its value from the first batch.
        store->deleteKey("a");
        store->deleteKey("b");
        store->setInt("b", 20); // deleted then written again in the same batch
        store->setInt("c", 30);
    }
    const auto store = open();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("b"), 20);
    EXPECT_EQ(store->getInt("c"), 30);
    EXPECT_EQ(store->getInt("d"), 4);
}

TEST_F(PreferenceStoreFile, DeleteAllIsCommittedBeforeTheWritesAfterIt) {
    {
        const auto store = open();
        store->setInt("a", 1);
        store->setInt("b", 2);
        ASSERT_TRUE(store->flush());
        store->deleteAll();
        // The order inside the batch decides the result: if the clearing ran last, "b" would be
        // gone, and if it were lost, "a" would remain. The one row b=3 rules out both.
        store->setInt("b", 3);
    }
    RawDatabase raw(file());
    EXPECT_EQ(raw.row("SELECT count(*), group_concat(key || '=' || value) FROM prefs"), "1|b=3");
}

TEST_F(PreferenceStoreFile, PollCommitsOnceTheFirstPendingWriteIsOneSecondOld) {
    // Declared before the store, so it outlives the clock function that refers to it.
    double now = 100.0;
    const auto store = open();
    store->setClock([&now] { return now; });
    RawDatabase raw(file());
    // Reads through a second connection, which sees committed data alone. The inner ORDER BY gives
    // a steady order, and group_concat over no rows is NULL, which is why an empty table reads as
    // "NULL".
    const auto committed = [&raw] {
        return raw.row("SELECT group_concat(key) FROM (SELECT key FROM prefs ORDER BY key)");
    };

    // A poll with nothing pending must not start the wait. The deadline comes from the write
    // below, made at 100.0, and so falls at 101.0.
    store->poll();
    store->setInt("a", 1);
    now = 100.5;
    store->poll();
    store->setInt("b", 2); // a later write does not push the deadline back
    now = 100.999;
    store->poll();
    EXPECT_EQ(committed(), "NULL");
    EXPECT_TRUE(store->dirty());
    // The limit is inclusive: an age of exactly one second commits. Counted from "b", written at
    // 100.5, the commit would not come before 101.5.
    now = 101.0;
    store->poll();
    EXPECT_EQ(committed(), "a,b");
    EXPECT_FALSE(store->dirty());

    // The next deadline counts from the next write, not from the last commit.
    now = 200.0;
    store->deleteKey("a");
    now = 200.9;
    // Counted from the commit at 101.0, this poll would be long overdue and would already remove
    // "a".
    store->poll();
    EXPECT_EQ(committed(), "a,b");
    now = 201.0;
    store->poll();
    EXPECT_EQ(committed(), "b");
}

// A failed commit must lose nothing and must not be retried in each frame, which would fill the
// log with the same error. The number of flush errors in the log stands for the number of
// attempts.
TEST_F(PreferenceStoreFile, FailedFlushKeepsWritesPendingAndPollRetriesASecondLater) {
    double now = 0.0;
    const auto store = open();
    store->setClock([&now] { return now; });
    RawDatabase raw(file());
    // Dropped through the second connection, so the store is not told and finds out when it
    // commits.
    raw.exec("DROP TABLE prefs"); // every write of the store now fails

    store->setInt("kills", 3);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->dirty());
    // Reads are served from memory, so the value is there although the file refused it.
    EXPECT_EQ(store->getInt("kills"), 3);
    EXPECT_EQ(Log::count("PreferenceStore::flush: cannot commit 1 changed key(s) to " + quoted(file())), 1u);

    now = 0.9;
    store->poll();
    // Still one line at 0.9, so this poll made no attempt. The next attempt comes at 1.0, one
    // second after the failure at 0.0.
    EXPECT_EQ(Log::count("PreferenceStore::flush"), 1u);
    now = 1.0;
    store->poll();
    EXPECT_EQ(Log::count("PreferenceStore::flush"), 2u);
    EXPECT_TRUE(store->dirty());

    raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    // An explicit flush does not wait for the retry time: the clock still reads 1.0, the moment of
    // the last failure. The store recovers without being opened again.
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(raw.row("SELECT kind, value FROM prefs WHERE key = 'kills'"), "0|3");
}

TEST_F(PreferenceStoreFile, WritesPreparedAtOpenAreInANewProfilesFileFromTheStart) {
    bool prepared = false;
    {
        // The callback runs inside open(), before the file exists, so its writes become part of
        // the new file and no reader can see the profile without them.
        const auto store = PreferenceStore::open(dir.path, [&](PreferenceStore& s) {
            prepared = true;
            EXPECT_FALSE(fs::exists(file())) << "nothing is written before the prepared writes";
            s.setInt("dollars", 500);
            s.setFloat("volume", 0.5f);
            s.setString("playerName", "Your Name");
            // Deleting a key that has no row must leave no trace, so the file holds three rows
            // below.
            s.deleteKey("never there");
        });
        EXPECT_TRUE(prepared);
        // Nothing is pending, because the prepared writes are already in the file.
        EXPECT_FALSE(store->dirty());
        RawDatabase raw(file());
        EXPECT_EQ(raw.row("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.row("SELECT count(*) FROM prefs"), "3");
        EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'dollars'"),
                  "0|integer|500");
        EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'volume'"), "1|real|0.5");
        EXPECT_EQ(raw.row("SELECT kind, typeof(value), value FROM prefs WHERE key = 'playerName'"),
                  "2|text|Your Name");
        // Later writes are committed as ever.
        store->setInt("dollars", 600);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(raw.row("SELECT value FROM prefs WHERE key = 'dollars'"), "600");
    }
    const auto reopened = open();
    EXPECT_EQ(reopened->getInt("dollars"), 600);
    EXPECT_EQ(reopened->getFloat("volume"), 0.5f);
    EXPECT_EQ(reopened->getString("playerName"), "Your Name");
    EXPECT_FALSE(Log::contains("PreferenceStore"));
}

TEST_F(PreferenceStoreFile, WritesPreparedOnAnExistingProfileSeeItAndArePendingUntilAFlush) {
    // The temporary store closes at the end of the statement and commits, so the next open finds
    // an existing profile.
    open()->setInt("dollars", 100);
    const auto store = PreferenceStore::open(dir.path, [](PreferenceStore& s) {
        // The stored values are loaded before the callback runs: 100 is read and 150 written. On
        // an existing file this stays in memory, and the file below still says 100.
        s.setInt("dollars", s.getInt("dollars") + 50);
        s.setInt("SelectedLevel", 3);
    });
    EXPECT_TRUE(store->dirty());
    RawDatabase raw(file());
    EXPECT_EQ(raw.row("SELECT group_concat(key || '=' || value) FROM prefs"), "dollars=100");
    ASSERT_TRUE(store->flush());
    // Capital letters sort before small ones in SQLite's default byte order, so "SelectedLevel"
    // comes first.
    EXPECT_EQ(raw.row("SELECT group_concat(key || '=' || value) FROM (SELECT * FROM prefs ORDER BY key)"),
              "SelectedLevel=3,dollars=150");
}

TEST_F(PreferenceStoreFile, WritesArePreparedEvenOnAStoreThatCannotSave) {
    // A plain file stands where the profile directory should be, so no database can be made below
    // it.
    const fs::path notADirectory = dir.path / "file";
    writeBytes(notADirectory, "keep me");
    // The callback must run here too, or the caller would be left without the values it prepares.
    const auto store = PreferenceStore::open(notADirectory, [](PreferenceStore& s) { s.setInt("x", 7); });
    EXPECT_EQ(store->getInt("x"), 7);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(readBytes(notADirectory), "keep me");
}

TEST_F(PreferenceStoreFile, OpenCreatesMissingDirectories) {
    // Neither "a" nor "b" exists yet, so open() has to create both levels.
    const fs::path nested = dir.path / "a" / "b";
    {
        const auto store = PreferenceStore::open(nested);
        EXPECT_EQ(store->path(), nested / "prefs.db");
        store->setInt("x", 1);
    }
    EXPECT_EQ(PreferenceStore::open(nested)->getInt("x"), 1);
}

TEST_F(PreferenceStoreFile, UnusableDirectoryGivesAWorkingStoreThatSaysItCannotSave) {
    const fs::path notADirectory = dir.path / "file";
    writeBytes(notADirectory, "keep me");
    {
        const auto store = PreferenceStore::open(notADirectory);
        // Opening does not fail with a null store. Callers get one that works in memory and
        // reports the problem through the log, flush() and dirty().
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(Log::contains("cannot create profile directory " + quoted(notADirectory)));
        store->setInt("x", 1);
        EXPECT_EQ(store->getInt("x"), 1);
        EXPECT_FALSE(store->flush());
        EXPECT_TRUE(store->dirty());
    }
    // Checked after the store is gone, so it also covers the last attempt to save the pending
    // write when the store closes.
    EXPECT_EQ(readBytes(notADirectory), "keep me");
}

} // namespace
} // namespace strike::test
