/*
 * Checks which folder findContentDirectory picks when several could hold the content. Each table
 * row names the folders to create in a fresh scratch tree and the value of the environment
 * setting; the test builds the tree, fills a ContentSearch and compares the answer. The
 * environment reaches the search as a plain field, so the process environment is not touched.
 */
#include "scenes/content/ContentDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace strike::test {
namespace {

// root/prefix/bin is the executable's folder, root/src/assets the configured source content;
// `foldersAt` names which folders exist under root.
struct SearchCase {
    const char* what;
    const char* environment;
    std::vector<std::string> foldersAt; // relative to root
    std::string expected;               // relative to root, or a literal answer starting with '!'
};

// The rows go down the order of preference, the later ones leaving out the winners before them.
// The first row's answer is not created here, so an environment value is taken without its folder
// having to exist. An empty value counts as none, as the third row shows.
const SearchCase kSearchCases[] = {
    {"the environment wins",
     "/srv/strike-content",
     {"prefix/share/strikeops", "src/assets"},
     "!/srv/strike-content"},
    {"an installed game uses its own content",
     nullptr,
     {"prefix/share/strikeops", "src/assets", "prefix/bin/assets"},
     "prefix/share/strikeops"},
    {"a build folder anywhere uses the configured source tree",
     "",
     {"src/assets", "prefix/bin/assets"},
     "src/assets"},
    {"next to the executable",
     nullptr,
     {"prefix/bin/assets", "prefix/assets", "assets"},
     "prefix/bin/assets"},
    {"one folder up", nullptr, {"prefix/assets", "assets"}, "prefix/assets"},
    {"two folders up", nullptr, {"assets"}, "assets"},
    {"nowhere: the working folder's", nullptr, {}, "!./assets"},
};

TEST(ContentDirectory, PrefersTheEnvironmentThenTheInstalledThenTheConfiguredContent) {
    for (const SearchCase& c : kSearchCases) {
        SCOPED_TRACE(c.what);
        std::string pattern = (fs::temp_directory_path() / "strike-dir-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters, so pattern holds the real path
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        const fs::path root = pattern;
        fs::create_directories(root / "prefix" / "bin");
        for (const std::string& at : c.foldersAt)
            fs::create_directories(root / at);

        ContentSearch search;
        search.environmentValue = c.environment;
        search.executableDir = root / "prefix" / "bin";
        // Taken from the executable's folder, so prefix/bin leads to prefix/share/strikeops.
        search.installedRelative = "../share/strikeops";
        search.configuredDir = root / "src" / "assets";
        const fs::path found = findContentDirectory(search);
        const fs::path expected = c.expected[0] == '!' ? fs::path(c.expected.substr(1)) : root / c.expected;
        // Paths compare by their text, so the answer must come back without the "..".
        EXPECT_EQ(found, expected);
        fs::remove_all(root);
    }
}

} // namespace
} // namespace strike::test
