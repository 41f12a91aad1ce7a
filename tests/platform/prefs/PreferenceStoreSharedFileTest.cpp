// A profile that other processes hold open, or that this process may read but not write, is
// loaded and left as it is; the store says once when the run's changes cannot be saved.

#include "PrefsTestSupport.h"

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace strike::test {
namespace {

using PreferenceStoreSharedFile = PrefsFileTest;

// Tests where another connection holds its lock throughout the open pass this, so the wait for
// that lock ends quickly.
constexpr int kShortBusyWaitMs = 50;

// Log lines that say the run's changes are lost.
std::size_t unsavedLines() { return Log::count("be saved"); }

// A profile in SQLite's default rollback-journal mode, as an older tool or a hand edit leaves it.
void writeRollbackProfile(const fs::path& file) {
    RawDatabase raw(file);
    raw.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
    // Both rows carry kind 0 and the tests read them with getInt, so they load as the ints 1200
    // and 1. The connection closes at the end of the function and leaves no lock behind.
    raw.exec("INSERT INTO prefs VALUES('dollars', 0, 1200), ('Level 2', 0, 1)");
}

// Each holder is in place before the store opens and finishes its work while the store is still
// open. Reopening afterwards shows whether the saved value survived the overlap.
TEST_F(PreferenceStoreSharedFile, AReaderOrASecondInstanceNeitherBlocksLoadingNorSaving) {
    {
        const auto first = open();
        first->setInt("dollars", 1200);
    }
    struct Holder {
        const char* what;
        // The returned function also owns the holder: its captured shared_ptr keeps the connection
        // or store open until the function object is destroyed.
        std::function<std::function<void()>(const fs::path& dir)> hold; // returns what the holder writes
    };
    const Holder holders[] = {
        {"an sqlite3 shell in a read transaction",
         [](const fs::path& dir) {
             // Shared ownership is needed because std::function requires a copyable callable and
             // RawDatabase cannot be copied.
             auto raw = std::make_shared<RawDatabase>(dir / "prefs.db");
             raw->exec("BEGIN");
             // A plain BEGIN takes no lock; this first SELECT is what starts the read transaction.
             EXPECT_EQ(raw->row("SELECT value FROM prefs WHERE key = 'dollars'"), "1200");
             return std::function<void()>([raw] { raw->exec("COMMIT"); });
         }},
        {"a second game instance",
         [](const fs::path& dir) {
             std::shared_ptr<PreferenceStore> other = PreferenceStore::open(dir);
             EXPECT_EQ(other->getInt("dollars"), 1200);
             return std::function<void()>([other] {
                 other->setInt("theirs", 2);
                 EXPECT_TRUE(other->flush());
             });
         }},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.what);
        Log::clear();
        std::function<void()> finishOther = h.hold(dir.path);
        {
            const auto store = open();
            EXPECT_EQ(store->getInt("dollars"), 1200);
            store->setInt("mine", 1);
            EXPECT_TRUE(store->flush());
            // Runs after the store's flush but before it closes, so the second instance commits
            // "theirs" while both have the file open.
            finishOther();
        }
        const auto after = open();
        EXPECT_EQ(after->getInt("mine"), 1);
        EXPECT_EQ(after->getInt("dollars"), 1200);
        EXPECT_EQ(unsavedLines(), 0u);
        EXPECT_FALSE(Log::contains("PreferenceStore::open"));
        EXPECT_TRUE(movedAsideFiles(dir.path).empty());
    }
    EXPECT_EQ(open()->getInt("theirs"), 2);
}

// The reader's transaction allows loading but blocks commits. The change to 1500 must stay pending
// through a failed flush and poll, then reach the file from a later poll with no new set call.
TEST_F(PreferenceStoreSharedFile, AProfileAReaderKeepsFromBeingWrittenIsSavedOnceItIsFree) {
    writeRollbackProfile(file());
    RawDatabase reader(file());
    reader.exec("BEGIN");
    ASSERT_EQ(reader.row("SELECT count(*) FROM prefs"), "2"); // a shared lock: no switch to WAL, no commit

    double now = 0.0;
    const auto store = PreferenceStore::open(dir.path, kShortBusyWaitMs);
    // The clock captures `now` by reference, so `now` is declared before the store and outlives
    // it.
    store->setClock([&now] { return now; });
    EXPECT_EQ(store->getInt("dollars"), 1200);
    EXPECT_EQ(Log::count("is held by another process"), 1u);
    store->setInt("dollars", 1500);
    EXPECT_FALSE(store->flush());
    now = 0.5;
    store->poll();
    EXPECT_TRUE(store->dirty());

    // Ending the read transaction releases the shared lock. The clock then moves from 0.5 to 1.5
    // so that the next poll happens at a later time.
    reader.exec("COMMIT");
    now = 1.5;
    store->poll();
    EXPECT_FALSE(store->dirty());
    // Reading through the other connection proves the value was committed to the file and not just
    // held in the store's memory.
    EXPECT_EQ(reader.row("SELECT value FROM prefs WHERE key = 'dollars'"), "1500");
    EXPECT_EQ(reader.row("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(Log::contains("can be written again"));
    // The count is still 1 after the failed flush and poll, so the notice is not repeated while
    // the lock lasts.
    EXPECT_EQ(Log::count("is held by another process"), 1u);
    EXPECT_EQ(unsavedLines(), 0u);
}

TEST_F(PreferenceStoreSharedFile, AProfileLockedEvenForReadingIsLeftAsItIsAndSaysItCannotSave) {
    writeRollbackProfile(file());
    RawDatabase other(file());
    other.exec("BEGIN EXCLUSIVE"); // a writer in the middle of a rollback-journal transaction
    {
        const auto store = PreferenceStore::open(dir.path, kShortBusyWaitMs);
        // An exclusive lock in rollback-journal mode shuts out readers too, so the store starts
        // without the 1200 that is in the file.
        EXPECT_FALSE(store->hasKey("dollars"));
        store->setInt("dollars", 500);
        EXPECT_FALSE(store->flush());
        store->poll();
        EXPECT_TRUE(store->dirty());
    }
    // The lock is released only after the store is gone, so its 500 never had a chance to replace
    // the stored 1200.
    other.exec("COMMIT");
    EXPECT_EQ(other.row("SELECT value FROM prefs WHERE key = 'dollars'"), "1200");
    EXPECT_EQ(Log::count("stayed locked by another process"), 1u);
    EXPECT_EQ(unsavedLines(), 1u);
    EXPECT_TRUE(movedAsideFiles(dir.path).empty());
}

// Runs `body` in a child process that cannot write what only root may (the nobody user when the
// tests run as root, where permissions would not stop a write) and returns what it reports.
std::string reportWithoutWriteAccess(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "<no pipe>";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // If the body hangs, SIGALRM ends the child after 20 seconds. That closes the pipe, so the
        // parent's read loop ends too.
        alarm(20);
        // The group has to change first: once setuid has given up root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        const std::string report = body();
        const bool written =
            write(fds[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        // _exit skips the exit handlers, static destructors and stdio buffers that the child
        // copied from the test process.
        _exit(written ? 0 : 4);
    }
    // The parent must drop its own copy of the write end, or read would never see end of file
    // after the child exits.
    close(fds[1]);
    std::string report;
    char buffer[512];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The marker keeps a report from a child that was killed or exited with an error from matching
    // the expected text.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "<child failed>";
    return report;
}

TEST_F(PreferenceStoreSharedFile, AProfileThatCannotBeWrittenIsLoadedAndLeftUntouched) {
    struct Case {
        const char* what;
        bool walProfile;
        mode_t fileMode;
        mode_t folderMode;
    };
    const Case cases[] = {
        {"a file left read-only (or another user's)", true, 0444, 0777},
        {"a read-only folder", true, 0644, 0555},
        {"a read-only folder with a rollback-journal profile", false, 0644, 0555},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Numbered subfolders 0, 1 and 2 keep the cases' files and permissions apart.
        const fs::path profile = dir.path / std::to_string(index++);
        fs::create_directory(profile);
        if (c.walProfile) {
            const auto store = PreferenceStore::open(profile);
            store->setInt("dollars", 1200);
            store->setInt("Level 2", 1);
        } else {
            writeRollbackProfile(profile / "prefs.db");
        }
        const std::string before = readBytes(profile / "prefs.db");
        ASSERT_EQ(chmod((profile / "prefs.db").c_str(), c.fileMode), 0);
        ASSERT_EQ(chmod(profile.c_str(), c.folderMode), 0);

        // The child returns its findings as text because a failed EXPECT there would be recorded
        // only in the child's copy of the test state.
        const std::string report = reportWithoutWriteAccess([&profile] {
            Log::clear();
            const auto store = PreferenceStore::open(profile, kShortBusyWaitMs);
            const int dollars = store->getInt("dollars");
            const int unlocked = store->getInt("Level 2");
            // 1200 becomes 1500 in memory only; the byte comparison below shows that none of it
            // reached the file.
            store->setInt("dollars", dollars + 300);
            const bool flushed = store->flush();
            return "dollars " + std::to_string(dollars) + ", level 2 " + std::to_string(unlocked) +
                   ", flushed " + std::to_string(flushed) + ", dirty " + std::to_string(store->dirty()) +
                   ", unsaved lines " + std::to_string(unsavedLines()) + ", damaged lines " +
                   std::to_string(Log::count("damaged"));
        });
        // Removing files needs write permission on their folder, so it is restored before the
        // temporary directory is cleaned up.
        chmod(profile.c_str(), 0755);
        EXPECT_EQ(report, "dollars 1200, level 2 1, flushed 0, dirty 1, unsaved lines 1, damaged lines 0");
        // Comparing inside EXPECT_TRUE keeps the raw database bytes out of a failure message.
        EXPECT_TRUE(readBytes(profile / "prefs.db") == before) << "the profile was changed";
        EXPECT_TRUE(movedAsideFiles(profile).empty());
    }
}

} // namespace
} // namespace strike::test
