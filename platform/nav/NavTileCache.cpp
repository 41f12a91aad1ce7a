/*
 * Keeps baked tiles on disk, one file per slot, so that an unchanged level need not be baked
 * again. The caller hashes the bake's input with keyOf; store writes that key in a header before
 * the tile bytes, and load hands the tile back only when the key it is given matches. Problems
 * come back as a result with a text in `why`, and nothing is logged here.
 */
#include "platform/nav/NavTileCache.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <type_traits>

namespace strike {

namespace {

// Raise when NavMeshBuilder's output for the same input changes, so older tiles miss.
constexpr std::uint32_t kBuilderVersion = 1;
constexpr std::array<char, 4> kMagic = {'S', 'O', 'N', 'T'};
// Covers the layout of Header and has to be raised when that changes, since the struct is read
// back as raw memory.
constexpr std::uint32_t kFileVersion = 1;
constexpr std::uint32_t kMaxTileBytes = 64u << 20; // far above any level's tile

// 64-bit FNV-1a: small, fast, and plenty to tell one level's bake input from another's.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    // The state carries on from call to call, so two calls hash like one call on the joined bytes.
    // The multiplication wraps modulo 2^64 by design.
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value ^= p[i];
            value *= 1099511628211ull;
        }
    }
    template <class T> void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
};

// Written as it lies in memory, 40 bytes, so field order and sizes are the file format.
struct Header {
    std::array<char, 4> magic = kMagic;
    std::uint32_t version = kFileVersion;
    std::uint64_t key = 0;
    std::uint32_t size = 0;
    std::uint32_t triangles = 0;
    std::uint32_t polygons = 0;
    // Fills the gap before the 8-byte checksum, which would otherwise be padding with undefined
    // content.
    std::uint32_t reserved = 0;
    std::uint64_t checksum = 0; // of the tile bytes
};

std::uint64_t checksumOf(const unsigned char* bytes, std::size_t size) {
    Hash h;
    h.bytes(bytes, size);
    return h.value;
}

} // namespace

// The two versions go in first, so a change in the builder or in Detour's tile format alters every
// key. Each array is preceded by its length, because otherwise bytes could move from one array to
// the other without changing the hash.
std::uint64_t NavTileCache::keyOf(const NavGeometry& geometry, const NavBuildSettings& s) {
    Hash h;
    h.add(kBuilderVersion);
    h.add(static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    h.add(static_cast<std::uint64_t>(geometry.vertices.size()));
    h.bytes(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
    h.add(static_cast<std::uint64_t>(geometry.indices.size()));
    h.bytes(geometry.indices.data(), geometry.indices.size() * sizeof(int));
    // Field by field: padding in the struct would otherwise hash as noise.
    h.add(s.agentRadius);
    h.add(s.agentHeight);
    h.add(s.agentMaxClimb);
    h.add(s.agentMaxSlope);
    h.add(s.cellSize);
    h.add(s.cellHeight);
    h.add(static_cast<int>(s.partition));
    h.add(s.regionMinSize);
    h.add(s.regionMergeSize);
    h.add(s.edgeMaxLength);
    h.add(s.edgeMaxError);
    h.add(s.vertsPerPolygon);
    h.add(s.detailSampleDistance);
    h.add(s.detailSampleMaxError);
    return h.value;
}

std::filesystem::path NavTileCache::fileOf(const std::string& slot) const {
    return folder_ / (slot + ".navtile");
}

NavTileCache::Found NavTileCache::load(const std::string& slot, std::uint64_t key, NavTileData& out,
                                       std::string& why) const {
    why.clear();
    const std::filesystem::path path = fileOf(slot);
    std::error_code ec;
    // An error while looking also gives false here, so it counts as no file and leaves `why`
    // empty.
    if (!std::filesystem::exists(path, ec)) return Found::Nothing;
    std::ifstream in(path, std::ios::binary);
    Header h;
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) {
        why = "its header is short";
        return Found::Damaged;
    }
    if (h.magic != kMagic || h.version != kFileVersion) {
        why = "it is not a tile file of this version";
        return Found::Damaged;
    }
    // Compared before the tile is read, so an outdated file costs only its header.
    if (h.key != key) {
        why = "the level or its bake settings changed";
        return Found::Stale;
    }
    // Checked before allocating, so a damaged header cannot request gigabytes. The limit of
    // 67108864 bytes also keeps the later cast to int in range.
    if (h.size == 0 || h.size > kMaxTileBytes) {
        why = "it gives a tile size of " + std::to_string(h.size) + " bytes";
        return Found::Damaged;
    }
    // Comes from Detour's allocator because NavTileData releases its bytes with dtFree.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(h.size, DT_ALLOC_PERM));
    if (!bytes) {
        why = "no memory for its " + std::to_string(h.size) + " bytes";
        return Found::Damaged;
    }
    NavTileData tile;
    // Owned from here, so the failing returns below free the buffer.
    tile.bytes.reset(bytes);
    if (!in.read(reinterpret_cast<char*>(bytes), h.size)) {
        why = "it is shorter than its " + std::to_string(h.size) + " bytes";
        return Found::Damaged;
    }
    if (checksumOf(bytes, h.size) != h.checksum) {
        why = "its bytes do not match their checksum";
        return Found::Damaged;
    }
    tile.size = static_cast<int>(h.size);
    tile.triangles = static_cast<int>(h.triangles);
    tile.polygons = static_cast<int>(h.polygons);
    // `out` is touched only now, after every check, so a failed load leaves the caller's tile as
    // it was.
    out = std::move(tile);
    return Found::Tile;
}

bool NavTileCache::store(const std::string& slot, std::uint64_t key, const NavTileData& tile,
                         std::string& why) const {
    why.clear();
    if (!tile.bytes || tile.size <= 0) {
        why = "there is no tile to store";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Tests the error code and not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        why = "the folder " + folder_.string() + " cannot be made: " + ec.message();
        return false;
    }
    Header h;
    h.key = key;
    h.size = static_cast<std::uint32_t>(tile.size);
    h.triangles = static_cast<std::uint32_t>(tile.triangles);
    h.polygons = static_cast<std::uint32_t>(tile.polygons);
    h.checksum = checksumOf(tile.bytes.get(), static_cast<std::size_t>(tile.size));
    const std::filesystem::path path = fileOf(slot);
    // The tile is written under another name and then renamed, so a write cut short leaves the
    // previous file in place.
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(&h), sizeof h);
        file.write(reinterpret_cast<const char*>(tile.bytes.get()), tile.size);
        // Stream errors stick, so this one test also catches a failure of either write above.
        if (!file.flush()) {
            why = "the file " + temporary.string() + " cannot be written";
            file.close();
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    // The block above has closed the stream by now; Windows may refuse to rename a file that is
    // still open.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is built before the removal, which overwrites `ec`.
        why = "the file " + path.string() + " cannot be replaced: " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace strike
