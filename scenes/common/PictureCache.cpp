#include "scenes/common/PictureCache.h"

#include "platform/ui/Texture.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

namespace strike {

namespace {

struct Kept {
    std::size_t size = 0;
    std::uint64_t hash = 0; // 64-bit FNV-1a of the file's bytes
    std::shared_ptr<const Sprite> sprite;
};

std::unordered_map<std::string, Kept>& kept() {
    static std::unordered_map<std::string, Kept> pictures;
    return pictures;
}

std::uint64_t hashOf(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

std::shared_ptr<const Sprite> PictureCache::load(const std::filesystem::path& path) {
    const std::string key = path.string();
    auto& pictures = kept();
    std::string bytes;
    bool read = false;
    if (std::error_code ec; std::filesystem::file_size(path, ec) <= Texture::kMaxFileBytes && !ec) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        read = !in.bad();
    }
    const std::uint64_t hash = read ? hashOf(bytes) : 0;
    if (auto it = pictures.find(key);
        read && it != pictures.end() && it->second.size == bytes.size() && it->second.hash == hash)
        return it->second.sprite;
    // Decoded, and its failures named, by the texture loader exactly as without the cache.
    std::shared_ptr<const Sprite> sprite;
    if (std::shared_ptr<Texture> texture = Texture::load(key)) sprite = Sprite::create(std::move(texture));
    if (sprite && read)
        pictures[key] = Kept{bytes.size(), hash, sprite};
    else
        pictures.erase(key);
    return sprite;
}

void PictureCache::clear() { kept().clear(); }

} // namespace strike
