/*
 * Bakes the small floor level through a folder of stored tiles and checks whether each bake loaded
 * a tile or built the mesh afresh. The evidence is the log line each bake leaves and the files
 * found on disk afterwards, so the log is cleared between the step that prepares a tile and the
 * step under test. The fixture gives each test a kept folder and a shipped folder of its own, and
 * only those folders link one bake to the next. The last test leaves the disk alone and checks the
 * key computed from geometry and settings.
 */
#include "NavTestScene.h"

#include "platform/nav/NavTileCache.h"
#include "platform/nav/NavTileSources.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace strike::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class NavTileCacheTest : public NavScene {
protected:
    // Both folders are only named here, not created. Removing them first matters after a run that
    // ended early: a tile left behind would turn a first bake into a load.
    void SetUp() override {
        NavScene::SetUp();
        folder = fs::temp_directory_path() /
                 ("navtiles-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        shippedFolder = folder;
        // Appending with += adds no separator, so this is a sibling of the kept folder and not
        // inside it; removing one leaves the other alone.
        shippedFolder += "-shipped";
        fs::remove_all(folder);
        fs::remove_all(shippedFolder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        fs::remove_all(shippedFolder);
        NavScene::TearDown();
    }

    // Each call builds its own NavTileCache, so no cache object is carried from one bake to the
    // next.
    bool bakeThroughCache(const NavGeometry& g = floorWithPillar(), const NavBuildSettings& s = {}) {
        return mesh->bake(g, s, NavTileCache(folder), "level-1");
    }
    fs::path file() const { return NavTileCache(folder).fileOf("level-1"); }
    fs::path shippedFile() const { return NavTileCache(shippedFolder).fileOf("level-1"); }

    // Through the shipped folder first, then the kept one.
    bool bakeThroughSources(const NavGeometry& g = floorWithPillar()) {
        // NavTileSources is given the addresses of these two, so they are locals that outlive the
        // bake call.
        const NavTileCache shipped(shippedFolder);
        const NavTileCache kept(folder);
        return mesh->bake(g, {}, NavTileSources{&shipped, &kept, "level-1"});
    }

    // The straight line from start to goal is blocked: at x = -1.7 it has reached z = 4.3 / 3 =
    // 1.43, still inside the 1.7 kept clear around the pillar. The path has to bend, which gives
    // at least three corners to compare.
    std::vector<glm::vec3> pathCorners() {
        NavPath path;
        mesh->calculatePath({-6.f, 0.f, 0.f}, {6.f, 0.f, 4.f}, kAllAreas, path);
        return path.corners;
    }

    fs::path folder;
    fs::path shippedFolder;
};

// Binary mode keeps the bytes exact for comparing and rewriting. A file that cannot be opened
// gives an empty string.
std::string contentsOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(NavTileCacheTest, StoredTileIsLoadedNextTimeAndAnswersAsTheBakedOneDid) {
    ASSERT_TRUE(bakeThroughCache());
    EXPECT_EQ(Log::count("NavMesh::bake: baked in "), 1u);
    ASSERT_TRUE(fs::exists(file()));
    const int polygons = mesh->polygonCount();
    const std::vector<glm::vec3> corners = pathCorners();
    // Guards the comparison below: two failed paths would both be empty and would compare equal.
    ASSERT_GE(corners.size(), 3u);

    Log::clear();
    ASSERT_TRUE(bakeThroughCache());
    EXPECT_EQ(Log::count("NavMesh::bake: loaded the stored tile in "), 1u);
    EXPECT_EQ(Log::count("NavMesh::bake: baked in "), 0u);
    EXPECT_EQ(Log::count("not used"), 0u);
    EXPECT_EQ(mesh->polygonCount(), polygons);
    // An exact comparison with no tolerance: the loaded tile must give the very same floats as the
    // baked one.
    EXPECT_EQ(pathCorners(), corners);
}

// Each case stores a good tile of the default level, then either damages the file or asks with
// other input. The next bake must give one line with the reason, and the one after that must load.
TEST_F(NavTileCacheTest, ChangedInputOrDamagedFileIsBakedAfreshWithOneLineAndStoredAgain) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage; // applied to the stored file
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* reason;
    };
    NavGeometry moved;
    addFloor(moved, kFloorHalf);
    moved.addBox({3.f, 1.5f, 0.f}, {kPillarHalf, 1.5f, kPillarHalf});
    NavBuildSettings wider;
    wider.agentRadius = 0.6f;
    const auto keep = [](const fs::path&) {};
    // The size is what remains of the file, not what is taken off: 8 bytes end inside the header,
    // while 200 keep the header and break off in the tile data.
    const auto cut = [](std::uintmax_t size) {
        return [size](const fs::path& p) { fs::resize_file(p, size); };
    };
    // The length and the header stay as they were, so it takes the checksum to notice the change.
    // XOR with a nonzero value is certain to alter the byte.
    const auto flipByte = [](const fs::path& p) {
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(-10, std::ios::end);
        char c = 0;
        f.read(&c, 1);
        c = static_cast<char>(c ^ 0x5a);
        // Reading moved the position on by one byte, and a file stream also needs a seek between a
        // read and a write.
        f.seekp(-10, std::ios::end);
        f.write(&c, 1);
    };
    const auto garbage = [](const fs::path& p) {
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            << "not a tile at all, but long enough to hold a header";
    };
    const Case cases[] = {
        {"geometry moved", keep, moved, {}, "the level or its bake settings changed"},
        {"settings changed", keep, floorWithPillar(), wider, "the level or its bake settings changed"},
        {"header cut", cut(8), floorWithPillar(), {}, "its header is short"},
        {"tile cut", cut(200), floorWithPillar(), {}, "it is shorter than its"},
        {"a byte flipped", flipByte, floorWithPillar(), {}, "its bytes do not match their checksum"},
        {"another file", garbage, floorWithPillar(), {}, "it is not a tile file of this version"},
    };
    for (const Case& c : cases) {
        // Without this the tile stored by the case before would still be there when the good one
        // is made.
        fs::remove_all(folder);
        ASSERT_TRUE(bakeThroughCache()) << c.what;
        c.damage(file());
        Log::clear();
        ASSERT_TRUE(bakeThroughCache(c.geometry, c.settings)) << c.what;
        EXPECT_FALSE(mesh->empty()) << c.what;
        EXPECT_EQ(Log::count("is not used"), 1u) << c.what;
        EXPECT_EQ(Log::count(c.reason), 1u) << c.what;
        EXPECT_EQ(Log::count("NavMesh::bake: baked in "), 1u) << c.what;

        // Baking again with the same input must now load, which shows that the unusable tile was
        // replaced and not just passed over.
        Log::clear();
        ASSERT_TRUE(bakeThroughCache(c.geometry, c.settings)) << c.what;
        EXPECT_EQ(Log::count("NavMesh::bake: loaded the stored tile in "), 1u) << c.what << ": stored again";
    }
}

TEST_F(NavTileCacheTest, ShippedTileComesFirstThenTheKeptOneThenABakeKeptForNextTime) {
    NavGeometry moved;
    addFloor(moved, kFloorHalf);
    moved.addBox({3.f, 1.5f, 0.f}, {kPillarHalf, 1.5f, kPillarHalf});
    // Changes the tenth byte from the end and writes the file back at the same length.
    const auto flipByte = [](const fs::path& p) {
        std::string bytes = contentsOf(p);
        bytes[bytes.size() - 10] = static_cast<char>(bytes[bytes.size() - 10] ^ 0x5a);
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* what;
        const NavGeometry* shippedFrom; // the shipped tile is baked from this; null: no shipped folder
        bool damageShipped;
        bool keptBefore;        // the kept folder already holds this level's tile
        const char* loadedLine; // null: baked
        const char* warning;    // the one warning expected; null: none
    };
    // The table points at level and moved, so both have to exist before it and outlive the loop.
    const NavGeometry level = floorWithPillar();
    const Case cases[] = {
        {"shipped tile of this level", &level, false, false, "loaded the shipped tile in ", nullptr},
        {"shipped tile over a kept one", &level, false, true, "loaded the shipped tile in ", nullptr},
        {"shipped tile of a changed level", &moved, false, false, nullptr, nullptr},
        {"changed level, kept tile of it", &moved, false, true, "loaded the stored tile in ", nullptr},
        {"damaged shipped tile", &level, true, false, nullptr, "its bytes do not match their checksum"},
        {"damaged shipped tile, kept one", &level, true, true, "loaded the stored tile in ",
         "its bytes do not match their checksum"},
        {"no shipped folder", nullptr, false, false, nullptr, nullptr},
        {"no shipped folder, kept tile", nullptr, false, true, "loaded the stored tile in ", nullptr},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::remove_all(shippedFolder);
        // The shipped tile is made by an ordinary bake that uses the shipped folder as its cache.
        if (c.shippedFrom) {
            ASSERT_TRUE(mesh->bake(*c.shippedFrom, {}, NavTileCache(shippedFolder), "level-1"));
        }
        if (c.damageShipped) flipByte(shippedFile());
        if (c.keptBefore) {
            ASSERT_TRUE(bakeThroughCache(level)) << c.what;
        }
        const std::string shippedBefore = c.shippedFrom ? contentsOf(shippedFile()) : std::string();
        Log::clear();

        ASSERT_TRUE(bakeThroughSources(level)) << c.what;
        EXPECT_FALSE(mesh->empty()) << c.what;
        // Counts every line of the bake by its common prefix. A shipped tile of a changed level is
        // passed over without a warning; a damaged one adds a second line.
        EXPECT_EQ(Log::count("NavMesh::bake: "), c.warning ? 2u : 1u)
            << c.what << ": one line, and the warning";
        if (c.loadedLine) {
            EXPECT_EQ(Log::count(std::string("NavMesh::bake: ") + c.loadedLine), 1u) << c.what;
        } else {
            EXPECT_EQ(Log::count("NavMesh::bake: baked in "), 1u) << c.what;
            EXPECT_TRUE(fs::exists(file())) << c.what << ": the bake is kept";
        }
        if (c.warning) {
            EXPECT_EQ(Log::count("the shipped tile " + shippedFile().string() + " is not used: " + c.warning),
                      1u)
                << c.what;
        }
        // The shipped folder is only read.
        EXPECT_EQ(fs::exists(shippedFolder), c.shippedFrom != nullptr) << c.what;
        if (c.shippedFrom) {
            EXPECT_EQ(contentsOf(shippedFile()), shippedBefore) << c.what;
        }
        // Applies to the first row alone: a tile loaded from the shipped folder is not copied into
        // the kept one.
        if (!c.keptBefore && c.loadedLine) {
            EXPECT_FALSE(fs::exists(file())) << c.what << ": nothing kept";
        }
    }
}

TEST_F(NavTileCacheTest, UnwritableFolderStillBakesAndSaysTheTileIsNotKept) {
    // A regular file at this path means the folder cannot be created, so storing the tile fails
    // while the bake itself must succeed.
    std::ofstream(folder) << "a file where the folder should be";
    ASSERT_TRUE(bakeThroughCache());
    EXPECT_FALSE(mesh->empty());
    EXPECT_EQ(Log::count("the tile is not kept for the next load"), 1u);
    fs::remove(folder);
}

TEST_F(NavTileCacheTest, KeyTellsGeometryAndEachSettingApart) {
    const NavGeometry g = floorWithPillar();
    const std::uint64_t base = NavTileCache::keyOf(g, {});
    // Geometry built a second time gives the same key, so the key follows the content and not the
    // object.
    EXPECT_EQ(NavTileCache::keyOf(floorWithPillar(), {}), base);
    NavGeometry bigger = floorWithPillar(kFloorHalf + 1.f);
    EXPECT_NE(NavTileCache::keyOf(bigger, {}), base);
    // Each entry starts from the defaults and differs in one field, so a failure names the setting
    // by its index. The partition and vertsPerPolygon entries are assigned outright and need
    // defaults other than Monotone and 5.
    std::vector<NavBuildSettings> changed(14);
    changed[0].agentRadius += 0.1f;
    changed[1].agentHeight += 0.1f;
    changed[2].agentMaxClimb += 0.1f;
    changed[3].agentMaxSlope += 1.f;
    changed[4].cellSize += 0.05f;
    changed[5].cellHeight += 0.05f;
    changed[6].partition = NavRegionPartition::Monotone;
    changed[7].regionMinSize += 1.f;
    changed[8].regionMergeSize += 1.f;
    changed[9].edgeMaxLength += 1.f;
    changed[10].edgeMaxError += 0.1f;
    changed[11].vertsPerPolygon = 5;
    changed[12].detailSampleDistance += 1.f;
    changed[13].detailSampleMaxError += 0.5f;
    for (std::size_t i = 0; i < changed.size(); ++i)
        EXPECT_NE(NavTileCache::keyOf(g, changed[i]), base) << "setting " << i;
}

} // namespace
} // namespace strike::test
