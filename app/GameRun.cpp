#include "app/GameRun.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceCommitter.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "profile/GameConfiguration.h"
#include "scenes/GameScenes.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace strike {

namespace {

constexpr float kFixedStep = 1.f / 60.f;

const char* outcomeName(RunOutcome o) {
    switch (o) {
    case RunOutcome::Complete: return "complete";
    case RunOutcome::GameOver: return "gameover";
    case RunOutcome::Quit: return "quit";
    case RunOutcome::Timeout: return "timeout";
    }
    return "quit";
}

std::filesystem::path profileDirectory(const CommandLine& options) {
    if (options.profileDir) return *options.profileDir;
    if (const char* env = std::getenv("STRIKEOPS_PROFILE"); env && *env) return env;
    if (char* sdl = SDL_GetPrefPath("", "StrikeOps")) {
        std::filesystem::path p(sdl);
        SDL_free(sdl);
        return p;
    }
    return std::filesystem::current_path() / "profile";
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

std::string toJsonLine(const RunSummary& s) {
    nlohmann::ordered_json j;
    j["outcome"] = outcomeName(s.outcome);
    j["scene"] = s.scene;
    j["level"] = s.level;
    j["mission"] = s.mission.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(s.mission);
    j["kills"] = s.kills;
    j["headshots"] = s.headshots;
    j["reward"] = s.reward;
    j["dollars"] = s.dollars;
    j["gold"] = s.gold;
    j["game_seconds"] = std::round(s.gameSeconds * 1000.0) / 1000.0;
    j["frames"] = s.frames;
    j["wall_seconds"] = std::round(s.wallSeconds * 1000.0) / 1000.0;
    return j.dump();
}

int runGame(const CommandLine& requested) {
    auto wallStart = std::chrono::steady_clock::now();
    CommandLine options = requested;
    if (!options.headless && !displayAvailable()) {
        std::printf("strikeops: no display found; running the headless demo of level 1\n");
        options.headless = true;
        options.startScene = "GamePlay";
        if (!options.level) options.level = 1;
    } else if (!options.headless) {
        std::printf("strikeops: this build has no game window yet; running headless\n");
        options.headless = true;
    }
    Application::setHeadless(options.headless);
    if (options.contentDir) Log::info("strikeops: content from ", *options.contentDir);

    auto store = PreferenceStore::open(profileDirectory(options));
    PreferenceStore::setCurrent(store.get());
    if (options.level) store->setInt(GameConfiguration::gameSelectedlevel, *options.level);
    if (options.weapon) store->setInt(GameConfiguration::gameSelectedWeapon, *options.weapon);

    RunSummary summary;
    {
        Engine engine(options.seed);
        // Input first: the frame's input phase polls devices before any scene's event pass.
        engine.addService<Input>();
        engine.addService<AudioDevice>(options.headless ? AudioDevice::Mode::Null : AudioDevice::Mode::Auto);
        SceneManager& scenes = engine.addService<SceneManager>(engine);
        engine.addService<PreferenceCommitter>(*store);
        scenes.addUnloadListener([&store](Scene&) { store->flush(); });
        registerGameScenes(scenes);

        if (scenes.loadSceneNow(options.startScene)) {
            summary.outcome = RunOutcome::Quit;
            while (!engine.quitRequested()) {
                engine.tick(kFixedStep);
                if (options.timeLimit && engine.clock().unscaledTime() + 1e-9 >= *options.timeLimit) {
                    summary.outcome = RunOutcome::Timeout;
                    break;
                }
            }
        }
        summary.scene = engine.scene().name();
        summary.gameSeconds = engine.clock().time();
        summary.frames = engine.clock().frameCount();
    }
    store->flush();
    summary.level = store->getInt(GameConfiguration::gameSelectedlevel, 0);
    summary.dollars = store->getInt(GameConfiguration::gameCashKey, 0);
    summary.gold = store->getInt(GameConfiguration::gameGoldKey, 0);
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s\n", toJsonLine(summary).c_str());
    std::fflush(stdout);
    PreferenceStore::setCurrent(nullptr);
    return 0;
}

} // namespace strike
