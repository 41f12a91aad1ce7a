// Loading the gameplay scene of each shipped level, as the game does after the loading screen: the
// scene built (player, levels, spawners), the navigation tile of the played level taken from the
// tiles shipped with the content, as a fresh profile does ("warm"), or baked, with no shipped tile
// and the profile's folder emptied before each load ("cold"), the HUD and the mission controller
// up. The content is read once, as the game keeps it for the run. Each load also tears down the
// previous load's scene. Target: a warm load of at most 25 ms.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/gameplay/GamePlayScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace strike;
namespace fs = std::filesystem;

constexpr int kShippedLevels = 8;

// The game's content folder; beside this source when the build tree is elsewhere.
fs::path contentDirectory() {
    fs::path found = defaultContentDirectory();
    if (fs::exists(found / "levels.json") || fs::exists(found / "enemies.json")) return found;
    return fs::path(__FILE__).parent_path().parent_path() / "assets";
}

void LevelLoad(benchmark::State& state, int level, bool warm) {
    Log::setEcho(false);
    const fs::path profile = fs::temp_directory_path() / ("strikeops-level-bench-" + std::to_string(level));
    fs::remove_all(profile);
    {
        std::unique_ptr<PreferenceStore> store = PreferenceStore::open(profile);
        PreferenceStore::setCurrent(store.get());
        store->setInt("default", 1); // past its first run
        store->setInt("SelectedLevel", level);
        Engine engine(1);
        engine.addService<Input>();
        SceneManager& scenes = engine.addService<SceneManager>(engine);
        registerGameScenes(scenes, contentDirectory());
        // Warm: the shipped tiles (the profile keeps none); cold: no shipped tiles, so each load bakes.
        setGamePlayShippedTileDirectory(warm ? std::nullopt : std::optional<fs::path>(fs::path()));
        Log::clear();
        if (!scenes.loadSceneNow("GamePlay")) { // reads the content
            state.SkipWithError("the gameplay scene could not be loaded");
            PreferenceStore::setCurrent(nullptr);
            setGamePlayShippedTileDirectory(std::nullopt);
            return;
        }
        if (warm && !Log::contains("NavMesh::bake: loaded the shipped tile")) {
            state.SkipWithError("no shipped tile for this level: build the navtiles target");
            PreferenceStore::setCurrent(nullptr);
            fs::remove_all(profile);
            return;
        }
        for (auto _ : state) {
            if (!warm) {
                state.PauseTiming();
                fs::remove_all(profile / "navtiles");
                state.ResumeTiming();
            }
            benchmark::DoNotOptimize(scenes.loadSceneNow("GamePlay"));
            Log::clear();
        }
        PreferenceStore::setCurrent(nullptr);
        setGamePlayShippedTileDirectory(std::nullopt);
    }
    fs::remove_all(profile);
}

const bool gRegistered = [] {
    for (int level = 1; level <= kShippedLevels; ++level)
        for (bool warm : {true, false})
            benchmark::RegisterBenchmark(
                ("LevelLoad/" + std::to_string(level) + (warm ? "/warm" : "/cold")).c_str(),
                [level, warm](benchmark::State& s) { LevelLoad(s, level, warm); })
                ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
