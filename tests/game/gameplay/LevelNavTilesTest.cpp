// The navigation tile of a level load: a fresh profile takes each shipped level's tile from the
// tiles the build baked with the content (no bake, nothing written to the profile); a level changed
// in a copy of the content is baked afresh and kept in the profile, while the unchanged levels of
// the copy still load their shipped tiles.

#include "scenes/gameplay/LevelNavTiles.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavTileCache.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "scenes/gameplay/LevelGeometry.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/QuietLog.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace strike::test {
namespace {

namespace fs = std::filesystem;
using gameplay_scene::navTileSlotOf;
using gameplay_scene::shippedNavTileDirectory;

fs::path shippedContent() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

// A scratch folder named after the running test, removed afterwards.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& what)
        : path(
              fs::temp_directory_path() /
              ("strikeops-" + what + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

// The gameplay scene loaded as the game loads it: the builder reads the content folder, the
// profile is on disk (a fresh one per rig).
class LevelLoadRig {
public:
    LevelLoadRig(const fs::path& contentDir, int level)
        : profile("profile"), store(PreferenceStore::open(profile.path)), current(store.get()) {
        store->setInt("default", 1); // past its first run
        store->setInt("SelectedLevel", level);
        engine.addService<Input>();
        setGamePlayContentDirectory(contentDir);
        scenes.registerScene(2, "GamePlay", [](SceneLoader& l) { buildGamePlayScene(l); });
    }
    ~LevelLoadRig() { setGamePlayContentDirectory(shippedContent()); }

    // Loads the scene; the log then holds this load's lines only.
    bool load() {
        Log::clear();
        return scenes.loadSceneNow("GamePlay");
    }
    fs::path keptTile(int level) const {
        return profile.path / "navtiles" / ("level-" + std::to_string(level) + ".navtile");
    }
    const NavMesh* mesh() { return engine.scene().findService<NavMesh>(); }

    QuietLog quiet;
    ScratchFolder profile;
    std::unique_ptr<PreferenceStore> store;
    CurrentPreferenceStore current;
    Engine engine{1};
    SceneManager& scenes = engine.addService<SceneManager>(engine);
};

GameContent loadShipped() {
    ContentLoadResult loaded = loadContent(shippedContent());
    for (const ContentError& e : loaded.errors)
        ADD_FAILURE() << e.toString();
    return std::move(loaded.content);
}

TEST(LevelNavTiles, AFreshProfileLoadsEveryShippedLevelsTileAsTheGameWouldBakeIt) {
    const GameContent content = loadShipped();
    ASSERT_GE(content.levels.size(), 8u);
    const fs::path shippedDir = shippedNavTileDirectory(shippedContent());
    ASSERT_FALSE(shippedDir.empty()) << "the build bakes the shipped tiles (target navtiles)";
    for (const LevelRecord& level : content.levels) {
        SCOPED_TRACE(level.number);
        // The shipped tile holds exactly the bytes a bake of the level gives now.
        const NavGeometry geometry = gameplay_scene::navGeometryOf(level);
        const NavBuildSettings settings = gameplay_scene::navSettingsOf(level);
        NavTileData shipped, baked;
        std::string why;
        ASSERT_EQ(NavTileCache(shippedDir)
                      .load(navTileSlotOf(level), NavTileCache::keyOf(geometry, settings), shipped, why),
                  NavTileCache::Found::Tile)
            << why;
        ASSERT_TRUE(NavMeshBuilder::build(geometry, settings, baked));
        ASSERT_EQ(shipped.size, baked.size);
        EXPECT_EQ(std::memcmp(shipped.bytes.get(), baked.bytes.get(), static_cast<std::size_t>(baked.size)),
                  0);

        LevelLoadRig rig(shippedContent(), level.number);
        ASSERT_TRUE(rig.load());
        const std::string file = NavTileCache(shippedDir).fileOf(navTileSlotOf(level)).string();
        EXPECT_EQ(Log::count("NavMesh::bake: loaded the shipped tile in "), 1u);
        EXPECT_EQ(Log::count(", from " + file), 1u);
        EXPECT_EQ(Log::count("NavMesh::bake: baked in "), 0u);
        EXPECT_FALSE(fs::exists(rig.profile.path / "navtiles")) << "nothing is written to the profile";
        ASSERT_NE(rig.mesh(), nullptr);
        EXPECT_EQ(rig.mesh()->polygonCount(), baked.polygons);
    }
}

TEST(LevelNavTiles, ALevelChangedInAContentCopyIsBakedAfreshAndKeptWhileTheOthersLoadShippedTiles) {
    ScratchFolder copy("content");
    fs::copy(shippedContent(), copy.path, fs::copy_options::recursive);
    fs::remove_all(copy.path / "navtiles"); // a copy that carries no tiles of its own
    const fs::path changedFile = copy.path / "levels" / "level02.json";
    nlohmann::json level2 = nlohmann::json::parse(std::ifstream(changedFile));
    level2["navigation"]["agentRadius"] = 0.45;
    std::ofstream(changedFile, std::ios::trunc) << level2.dump(2);

    struct Case {
        int level;
        const char* firstLoad;  // the bake line of a fresh profile's first load
        const char* secondLoad; // and of the next load with the same profile
        bool kept;              // whether the profile keeps a tile of the level
    };
    const Case cases[] = {
        {1, "loaded the shipped tile in ", "loaded the shipped tile in ", false},
        {2, "baked in ", "loaded the stored tile in ", true},
        {3, "loaded the shipped tile in ", "loaded the shipped tile in ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelLoadRig rig(copy.path, c.level);
        ASSERT_TRUE(rig.load());
        EXPECT_EQ(Log::count(std::string("NavMesh::bake: ") + c.firstLoad), 1u);
        EXPECT_EQ(Log::count("NavMesh::bake: "), 1u) << "one line: no warning for the changed level";
        EXPECT_EQ(fs::exists(rig.keptTile(c.level)), c.kept);
        ASSERT_TRUE(rig.mesh() && !rig.mesh()->empty());
        EXPECT_NEAR(rig.mesh()->settings().agentRadius, c.level == 2 ? 0.45f : 0.4f, 1e-6f);
        ASSERT_TRUE(rig.load());
        EXPECT_EQ(Log::count(std::string("NavMesh::bake: ") + c.secondLoad), 1u);
    }
}

TEST(LevelNavTiles, AContentFoldersOwnTilesComeBeforeTheBuildsTiles) {
    ScratchFolder content("tiles");
    const fs::path built = shippedNavTileDirectory(content.path);
    ASSERT_FALSE(built.empty());
    EXPECT_TRUE(fs::exists(built / "level-1.navtile")) << built;
    fs::create_directories(content.path / "navtiles");
    EXPECT_EQ(shippedNavTileDirectory(content.path), content.path / "navtiles");
}

} // namespace
} // namespace strike::test
