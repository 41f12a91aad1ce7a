/*
 * Checks which addresses the application agrees to open, and that quitting writes the profile to
 * disk without help from destructors. The second test needs a real process end, so it forks: the
 * child stores a value and quits, and the parent waits, then reads the same directory.
 */
#include "platform/app/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/QuietLog.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace strike::test {
namespace {

// The scheme may be in capitals, but it must stand at the very start and be followed by a host,
// with no space or line break anywhere.
TEST(Application, OnlyPlainWebAddressesOpen) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://strikeops.example/privacy", true},
        {"HTTP://strikeops.example/more?x=1&y=2", true},
        {"-https://strikeops.example", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a.example/x\nrm -rf ~", false},
        {"https://a.example/ x", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"", false},
    };
    QuietLog quiet;
    Application::setHeadless(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Application::openAddress(c.url), c.accepted);
    }
    EXPECT_TRUE(Log::contains("refused '--help'"));
}

TEST(Application, QuitFlushesTheProfileBeforeTheProcessEnds) {
    // The process id keeps parallel runs apart.
    auto dir = std::filesystem::temp_directory_path() / ("strike-app-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // The child writes, quits and ends at once, skipping every destructor that would flush.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::setEcho(false);
        Engine engine;
        auto store = PreferenceStore::open(dir);
        PreferenceStore::setCurrent(store.get());
        store->setInt("dollars", 1234);
        // Returns to the caller, so the child can still check both quit flags and report them as
        // exit status 0 or 3.
        Application::quit();
        ::_exit(Application::quitRequested() && engine.quitRequested() ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // A new store on the same directory can get the value only from disk.
    auto reader = PreferenceStore::open(dir);
    EXPECT_EQ(reader->getInt("dollars", 0), 1234);
    // Closes the store before its directory is removed.
    reader.reset();
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace strike::test
