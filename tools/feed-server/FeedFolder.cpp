/*
 * Loads a feed folder into memory: the feed text first, then the files of its thumbnail subfolder.
 * The feed is required, the subfolder is optional, and one unreadable or oversized file fails the
 * whole load. After a failure the output may already hold the feed and some thumbnails.
 */
#include "FeedFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace feedserver {

namespace {

namespace fs = std::filesystem;

// Files are served from memory; nothing a feed needs is this large.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool readFile(const fs::path& path, std::string& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + " (" + ec.message() + ")";
        return false;
    }
    // Checked before reading, so an oversized file is never loaded. Exactly 16 MiB still passes.
    if (size > kMaxFileBytes) {
        error = path.string() + " is larger than 16 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on `text`, not on `in`, so it counts as read.
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    out = text.str();
    return true;
}

} // namespace

bool readFeedFolder(const std::string& dir, FeedFiles& out, std::string& error) {
    const fs::path root(dir);
    if (!readFile(root / "feed.json", out.feed, error)) return false;
    std::error_code ec;
    if (!fs::is_directory(root / "s", ec)) return true; // a feed without thumbnails
    for (fs::directory_iterator it(root / "s", ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string bytes;
        if (!readFile(it->path(), bytes, error)) return false;
        out.thumbnails[it->path().filename().string()] = std::move(bytes);
    }
    if (ec) {
        error = "cannot list " + (root / "s").string() + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

} // namespace feedserver
