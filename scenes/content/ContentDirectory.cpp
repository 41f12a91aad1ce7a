#include "scenes/content/ContentDirectory.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace strike {

fs::path findContentDirectory(const char* environmentValue, const fs::path& executableDir) {
    if (environmentValue && *environmentValue) return fs::path(environmentValue);
    if (!executableDir.empty()) {
        fs::path base = executableDir;
        for (int up = 0; up <= 2; ++up) {
            std::error_code ec;
            const fs::path candidate = base / "assets";
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
            base = base.parent_path();
        }
    }
    return fs::path(".") / "assets";
}

fs::path defaultContentDirectory() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return findContentDirectory(std::getenv("STRIKEOPS_CONTENT"), ec ? fs::path() : executable.parent_path());
}

} // namespace strike
