// A process killed at any moment leaves a profile that opens cleanly with every committed write.

#include "PrefsTestSupport.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace strike::test {
namespace {

// Padding that spans pages, so commits write several pages and checkpoints come round often.
std::string padding(int i) { return std::string(3000, 'p') + std::to_string(i); }

// The child: counts "n" up from its stored value, committing its twins "s" and "padding" in the
// same flush, and reports each committed value through `report` only after flush() returned.
[[noreturn]] void countUntilKilled(const fs::path& dir, int report) {
    alarm(10); // never outlive a parent that failed to kill it
    Log::setEcho(false);
    const auto store = PreferenceStore::open(dir);
    for (int i = store->getInt("n", 0) + 1;; ++i) {
        store->setInt("n", i);
        store->setString("s", std::to_string(i));
        store->setString("padding", padding(i));
        if (!store->flush()) _exit(2);
        if (write(report, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Everything the child reported before it died; the last complete value, or `none`.
int lastReported(int fd, int none) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() < sizeof(int)) return none;
    int last = 0;
    std::memcpy(&last, bytes.data() + (bytes.size() / sizeof(int) - 1) * sizeof(int), sizeof last);
    return last;
}

using PreferenceStoreCrash = PrefsFileTest;

TEST_F(PreferenceStoreCrash, KilledWriterLeavesEveryCommittedWriteAndNoDamage) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 30000);
    int stored = 0;
    int commits = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            countUntilKilled(dir.path, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Even rounds may kill the child while it opens the file; odd rounds wait for its first
        // commit so the kill lands between or inside later ones.
        int first = stored;
        if (round % 2 == 1) {
            ASSERT_EQ(read(pipeFds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "child exited on its own, status " << status;
        const int reported = lastReported(pipeFds[0], first);
        close(pipeFds[0]);

        Log::clear();
        const auto store = open();
        const int n = store->getInt("n", 0);
        // A commit the child made but was killed before reporting counts too; nothing newer can exist.
        EXPECT_GE(n, reported);
        EXPECT_LE(n, reported + 1);
        if (n > 0) {
            EXPECT_EQ(store->getString("s"), std::to_string(n));
            EXPECT_TRUE(store->getString("padding") == padding(n)) << "padding does not belong to n = " << n;
        }
        EXPECT_FALSE(Log::contains("PreferenceStore")) << Log::lines().front().text;
        EXPECT_TRUE(movedAsideFiles(dir.path).empty());
        commits += n - stored;
        stored = n;
    }
    EXPECT_GE(commits, 10); // the odd rounds alone commit at least once each
}

} // namespace
} // namespace strike::test
