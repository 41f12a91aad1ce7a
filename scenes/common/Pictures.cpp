/*
 * Turns a picture name into a path under the content folder and lets PictureCache decode or share
 * it; a missing file stops here with one warning.
 */
#include "scenes/common/Pictures.h"

#include "platform/core/Log.h"
#include "scenes/common/PictureCache.h"

#include <string>
#include <system_error>

namespace strike {

std::shared_ptr<const Sprite> loadPicture(const std::filesystem::path& contentDir, std::string_view name) {
    if (contentDir.empty()) return nullptr;
    const std::filesystem::path path = contentDir / "pictures" / (std::string(name) + ".png");
    // The error-code overload does not throw; a failed look-up counts as no picture.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::warning("loadPicture: no picture ", path.string(), "; the control shows its caption only");
        return nullptr;
    }
    return PictureCache::load(path);
}

} // namespace strike
