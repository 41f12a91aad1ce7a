#include "scenes/content/ContentCache.h"

#include "scenes/content/ContentLoader.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace strike {

namespace {

namespace fs = std::filesystem;

// One content file as it is now: equal stamps mean equal bytes (a 64-bit hash of them).
struct FileStamp {
    std::string name;
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const FileStamp&) const = default;
};

// The standard library's hash of the bytes: a few times faster than a byte-at-a-time hash, and
// plenty to tell an edited file from the one read before.
std::uint64_t hashOf(const std::string& bytes) { return std::hash<std::string_view>{}(bytes); }

// Every .json file directly in `folder`, in listing order. A file too large to be read is stamped
// by its size alone: loadContent refuses it unread all the same.
void stampFolder(const fs::path& folder, const std::string& prefix, std::vector<FileStamp>& out) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        FileStamp stamp;
        stamp.name = prefix + it->path().filename().string();
        std::error_code statError;
        stamp.size = it->file_size(statError);
        if (!statError && stamp.size <= kMaxContentFileBytes) {
            std::ifstream in(it->path(), std::ios::binary);
            std::string bytes(static_cast<std::size_t>(stamp.size), '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            bytes.resize(static_cast<std::size_t>(in.gcount()));
            stamp.hash = hashOf(bytes);
        }
        out.push_back(std::move(stamp));
    }
}

// The files loadContent reads all live in the folder or in its levels/ folder.
std::vector<FileStamp> stampsOf(const fs::path& dir) {
    std::vector<FileStamp> stamps;
    stampFolder(dir, "", stamps);
    stampFolder(dir / "levels", "levels/", stamps);
    return stamps;
}

struct Kept {
    fs::path dir;
    std::vector<FileStamp> stamps;
    std::shared_ptr<const ContentLoadResult> result;
};

Kept& kept() {
    static Kept k;
    return k;
}

} // namespace

std::shared_ptr<const ContentLoadResult> ContentCache::load(const fs::path& dir) {
    Kept& k = kept();
    std::vector<FileStamp> stamps = stampsOf(dir);
    if (k.result && k.dir == dir && k.stamps == stamps) return k.result;
    k.result = std::make_shared<const ContentLoadResult>(loadContent(dir));
    k.dir = dir;
    k.stamps = std::move(stamps);
    return k.result;
}

void ContentCache::clear() { kept() = Kept{}; }

} // namespace strike
