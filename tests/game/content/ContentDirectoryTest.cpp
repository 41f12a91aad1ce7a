#include "scenes/content/ContentDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace strike::test {
namespace {

// root/build/bin is the executable's folder; `assetsAt` names where an assets folder exists.
struct SearchCase {
    const char* what;
    const char* environment;
    std::vector<std::string> assetsAt; // relative to root
    std::string expected;              // relative to root, or an absolute/literal answer starting with '!'
};

const SearchCase kSearchCases[] = {
    {"the environment wins", "/srv/strike-content", {"build/bin"}, "!/srv/strike-content"},
    {"next to the executable", nullptr, {"build/bin", "build", ""}, "build/bin/assets"},
    {"one folder up", nullptr, {"build", ""}, "build/assets"},
    {"two folders up", "", {""}, "assets"},
    {"nowhere: the working folder's", nullptr, {}, "!./assets"},
};

TEST(ContentDirectory, SearchesTheEnvironmentThenBesideAndAboveTheExecutable) {
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.what);
        std::string pattern = (fs::temp_directory_path() / "strike-dir-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path root = pattern;
        fs::create_directories(root / "build" / "bin");
        for (const std::string& at : c.assetsAt)
            fs::create_directories(root / at / "assets");

        const fs::path found = findContentDirectory(c.environment, root / "build" / "bin");
        const fs::path expected = c.expected[0] == '!' ? fs::path(c.expected.substr(1)) : root / c.expected;
        EXPECT_EQ(found, expected);
        fs::remove_all(root);
    }
}

} // namespace
} // namespace strike::test
