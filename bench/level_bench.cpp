// Loading the gameplay scene of each shipped level, as the game does after the loading screen: the
// scene built (player, levels, spawners), the navigation tile of the played level, the HUD and the
// mission controller up. Each load also tears down the previous load's scene. The content is read
// once, as the run's start-up check reads it before any scene.
//   warm:  the shipped tile (a fresh profile keeps none), pictures and sounds kept from the
//          previous load, as a reload within a run;
//   first: the shipped tile, every picture decoded and every sound read again, as the first load
//          of a run in a window (a headless run decodes no pictures);
//   cold:  no shipped tile and the profile's folder emptied, so each load bakes.
// Target: at most 25 ms with the tile available (warm and first).
// ContentRead: the content folder read as a run's start-up check reads it, and looked up again.

#include "bench/BenchContent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScenes.h"
#include "scenes/common/PictureCache.h"
#include "scenes/content/ContentCache.h"
#include "scenes/gameplay/GamePlayScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace strike;
using strike::bench::contentDirectory;
namespace fs = std::filesystem;

constexpr int kShippedLevels = 8;

enum class Load { Warm, First, Cold };

void LevelLoad(benchmark::State& state, int level, Load kind) {
    const bool warm = kind != Load::Cold;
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
            if (kind == Load::Cold) {
                state.PauseTiming();
                fs::remove_all(profile / "navtiles");
                state.ResumeTiming();
            } else if (kind == Load::First) {
                state.PauseTiming();
                PictureCache::clear();
                AudioClip::clearCache();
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

// Reading the content folder as a run's start-up check does (every file read, stamped and parsed),
// and the look-up of the kept read that each later scene makes (every file read and stamped).
void ContentRead(benchmark::State& state, bool kept) {
    ContentCache::clear();
    if (!ContentCache::load(contentDirectory())->ok()) {
        state.SkipWithError("the shipped content has errors");
        return;
    }
    for (auto _ : state) {
        if (!kept) ContentCache::clear();
        benchmark::DoNotOptimize(ContentCache::load(contentDirectory()));
    }
    ContentCache::clear();
}
BENCHMARK_CAPTURE(ContentRead, start, false)->Name("ContentRead/start")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ContentRead, kept, true)->Name("ContentRead/kept")->Unit(benchmark::kMicrosecond);

const bool gRegistered = [] {
    struct Variant {
        Load kind;
        const char* name;
    };
    const Variant variants[] = {{Load::Warm, "warm"}, {Load::First, "first"}, {Load::Cold, "cold"}};
    for (int level = 1; level <= kShippedLevels; ++level)
        for (const Variant& v : variants) {
            const Load kind = v.kind;
            benchmark::RegisterBenchmark(("LevelLoad/" + std::to_string(level) + "/" + v.name).c_str(),
                                         [level, kind](benchmark::State& s) { LevelLoad(s, level, kind); })
                ->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
