// Outside programs run from an argument vector, never a shell, with files in a private temp folder.
#include "Programs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace assetgen {
namespace {

namespace fs = std::filesystem;

TEST(Programs, ArgumentsReachTheProgramAsTheyAreWithNoShellInBetween) {
    PrivateTempDir dir;
    // Under a shell this name would run a second command and expand the variable.
    const fs::path odd = dir.path() / "a'; touch injected; echo $HOME";
    EXPECT_EQ(runProgram({"touch", odd.string()}), "");
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(dir.path() / "injected"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "injected"));
}

TEST(Programs, FailuresSayWhatWentWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string failure;
    };
    const Case cases[] = {
        {{"true"}, ""},
        {{"false"}, "exit code 1"},
        {{"no-such-program-assetgen"}, "no-such-program-assetgen not found on PATH"},
        {{"./true"}, "./true not found on PATH"},
        {{}, "no program given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        EXPECT_EQ(runProgram(c.args), c.failure);
    }
}

TEST(Programs, TempFoldersAreNewPrivateAndRemovedWithTheirFiles) {
    fs::path first, second;
    {
        PrivateTempDir a, b;
        first = a.path();
        second = b.path();
        EXPECT_NE(first, second);
        struct stat info {};
        ASSERT_EQ(::stat(first.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        std::ofstream(first / "line.txt") << "Contact!";
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

} // namespace
} // namespace assetgen
