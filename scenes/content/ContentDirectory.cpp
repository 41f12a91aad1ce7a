/*
 * Picks the content folder by trying candidates in a fixed order and returning the first that
 * fits. defaultContentDirectory gathers the inputs from the environment, the running executable
 * and the build's macros; findContentDirectory decides from those inputs and the file system
 * alone.
 */
#include "scenes/content/ContentDirectory.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

// Both are set by the build; the fallbacks keep a build without them searching as before.
#ifndef STRIKE_CONFIGURED_CONTENT_DIR
#define STRIKE_CONFIGURED_CONTENT_DIR ""
#endif
#ifndef STRIKE_INSTALLED_CONTENT_RELATIVE
#define STRIKE_INSTALLED_CONTENT_RELATIVE "../share/strikeops"
#endif

namespace strike {

namespace {

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

} // namespace

fs::path findContentDirectory(const ContentSearch& search) {
    // Taken without checking that the folder exists, so a mistyped value is not quietly replaced
    // by another copy of the content.
    if (search.environmentValue && *search.environmentValue) return fs::path(search.environmentValue);
    if (!search.executableDir.empty() && !search.installedRelative.empty()) {
        // "/opt/game/bin" with "../share/strikeops" becomes "/opt/game/share/strikeops".
        const fs::path installed = (search.executableDir / search.installedRelative).lexically_normal();
        if (isDirectory(installed)) return installed;
    }
    if (!search.configuredDir.empty() && isDirectory(search.configuredDir)) return search.configuredDir;
    if (!search.executableDir.empty()) {
        fs::path base = search.executableDir;
        // For "/a/b/c" this tries "/a/b/c/assets", "/a/b/assets" and "/a/assets".
        for (int up = 0; up <= 2; ++up) {
            const fs::path candidate = base / "assets";
            if (isDirectory(candidate)) return candidate.lexically_normal();
            base = base.parent_path();
        }
    }
    return fs::path(".") / "assets";
}

fs::path defaultContentDirectory() {
    std::error_code ec;
    // Linux's link to the running program. If it cannot be read, executableDir stays empty and
    // both searches relative to it are skipped.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    ContentSearch search;
    search.environmentValue = std::getenv("STRIKEOPS_CONTENT");
    if (!ec) search.executableDir = executable.parent_path();
    search.installedRelative = STRIKE_INSTALLED_CONTENT_RELATIVE;
    search.configuredDir = STRIKE_CONFIGURED_CONTENT_DIR;
    return findContentDirectory(search);
}

} // namespace strike
