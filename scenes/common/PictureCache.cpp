#include "scenes/common/PictureCache.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Texture.h"
#include "scenes/common/PngOutline.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace strike {

namespace {

struct Kept {
    std::size_t size = 0;
    std::uint64_t hash = 0; // 64-bit hash of the file's bytes
    bool outlined = false;  // a blank picture of a headless run
    std::shared_ptr<const Sprite> sprite;
};

std::unordered_map<std::string, Kept>& kept() {
    static std::unordered_map<std::string, Kept> pictures;
    return pictures;
}

// The standard library's hash of the bytes: a few times faster than a byte-at-a-time hash, and
// plenty to tell an edited file from the one read before.
std::uint64_t hashOf(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }

// Nothing draws in a headless run, so its pictures are not decoded: a whole file gives a blank
// sprite of the size in its header, holding no pixels; a damaged one is refused with one log line, as the
// decoder would refuse it.
std::shared_ptr<const Sprite> outlinedPicture(const std::string& path, const std::string& bytes) {
    const PngOutline outline = readPngOutline(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), Texture::kMaxDimension);
    if (!outline.ok()) {
        Log::error("PictureCache::load: '", path, "' ", outline.error);
        return nullptr;
    }
    std::shared_ptr<Texture> blank = Texture::blank(outline.width, outline.height, path);
    return blank ? Sprite::create(std::move(blank)) : nullptr;
}

} // namespace

std::shared_ptr<const Sprite> PictureCache::load(const std::filesystem::path& path) {
    const std::string key = path.string();
    auto& pictures = kept();
    std::string bytes;
    bool read = false;
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(path, ec);
        !ec && size <= Texture::kMaxFileBytes) {
        // The size the file had a moment ago in one read, then whatever it has grown by since.
        std::ifstream in(path, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in) bytes.append(std::istreambuf_iterator<char>(in), {});
        read = !in.bad();
    }
    const std::uint64_t hash = read ? hashOf(bytes) : 0;
    const bool outline = Application::headless();
    if (auto it = pictures.find(key); read && it != pictures.end() && it->second.size == bytes.size() &&
                                      it->second.hash == hash && it->second.outlined == outline)
        return it->second.sprite;
    // Decoded, and its failures named, by the texture loader exactly as without the cache; in a
    // headless run only outlined (see outlinedPicture).
    std::shared_ptr<const Sprite> sprite;
    if (read && outline)
        sprite = outlinedPicture(key, bytes);
    else if (std::shared_ptr<Texture> texture = Texture::load(key))
        sprite = Sprite::create(std::move(texture));
    if (sprite && read)
        pictures[key] = Kept{bytes.size(), hash, outline, sprite};
    else
        pictures.erase(key);
    return sprite;
}

void PictureCache::clear() { kept().clear(); }

} // namespace strike
