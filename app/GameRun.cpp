#include "app/GameRun.h"

#include "app/TapRoute.h"
#include "app/autoplay/AutoplayBot.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "gameplay/UIController.h"
#include "platform/ads/AdsSdk.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceCommitter.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/web/WebClient.h"
#include "profile/GameConfiguration.h"
#include "scenes/GameScenes.h"
#include "scenes/boot/AdsNetworkSetup.h"
#include "scenes/boot/BootScene.h"
#include "scenes/content/ContentCache.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "scenes/menu/MoreGamesAddresses.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace strike {

namespace {

constexpr float kFixedStep = 1.f / 60.f;
// Milliseconds a headless frame waits on downloads in flight (about one real frame).
constexpr int kHeadlessNetworkWaitMs = 16;
// A windowed frame longer than this (a stall, a debugger) is simulated as this long.
constexpr float kMaxWindowStep = 0.1f;

using WallClock = std::chrono::steady_clock;

const char* outcomeName(RunOutcome o) {
    switch (o) {
    case RunOutcome::Complete:
        return "complete";
    case RunOutcome::GameOver:
        return "gameover";
    case RunOutcome::Quit:
        return "quit";
    case RunOutcome::Timeout:
        return "timeout";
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

// Opens the window unless the run is headless; without one says why in one line and switches the
// run to the headless demo.
std::unique_ptr<GameWindow> openDisplay(CommandLine& options, const GameWindowOpener& openWindow) {
    if (options.headless) return nullptr;
    std::string error = "this build has no window";
    std::unique_ptr<GameWindow> window = openWindow ? openWindow(error) : nullptr;
    if (!window) {
        std::printf("strikeops: no display (%s); running the headless demo of level 1\n", error.c_str());
        std::fflush(stdout);
        options.headless = true;
        options.startScene = "GamePlay";
        if (!options.level) options.level = 1;
        if (!options.autoplay) options.autoplay = AutoplayMode::Mission;
    }
    return window;
}

// Whether the requested screenshot has been attempted and saved.
struct ScreenshotState {
    bool taken = false;
    bool saved = false;
};

void takeScreenshotWhenDue(const CommandLine& options, Engine& engine, GameWindow* display,
                           ScreenshotState& shot) {
    if (shot.taken || !options.screenshotFile || engine.clock().time() + 1e-6 < options.screenshotAt) return;
    shot.taken = true;
    if (!display || !display->drawing()) {
        Log::error("strikeops: --screenshot needs a window; none is open");
        return;
    }
    std::string error = display->saveScreenshot(*options.screenshotFile);
    shot.saved = error.empty();
    if (shot.saved)
        Log::info("strikeops: screenshot saved to ", *options.screenshotFile);
    else
        Log::error("strikeops: screenshot failed: ", error);
}

// Seconds a headless or bot run goes on after the mission ended, so the end panel and its tweens play.
constexpr double kHeadlessEndLinger = 2.0;

// What the running mission says of itself: complete, game over or still going.
std::optional<RunOutcome> missionOutcome() {
    GameController* gc = GameController::instance.get();
    if (!gc) return std::nullopt;
    if (gc->missionCompleted()) return RunOutcome::Complete;
    if (gc->gameOver()) return RunOutcome::GameOver;
    return std::nullopt;
}

// The mission's figures for the summary line, while the gameplay scene is still alive.
void readMission(RunSummary& summary) {
    GameController* gc = GameController::instance.get();
    if (!gc) return;
    summary.mission = playedMissionName();
    summary.headshots = gc->headShots();
    if (LevelController* level = gc->level.get()) summary.kills = level->enemiesKilled;
    if (UIController* ui = UIController::instanse.get()) summary.reward = ui->totalRewardEarned();
}

// A bot run through the menus: each mission's figures are kept as it ends, since the run ends
// back in the menu scene, and the run ends once the bot has nothing more to play.
struct MenuRun {
    const AutoplayBot* bot = nullptr;
    Ref<GameController> recorded; // the last mission whose end was read
    std::optional<RunOutcome> lastOutcome;
    int played = 0; // level of the last mission that ended

    void watch(RunSummary& summary, std::optional<RunOutcome> mission) {
        GameController* gc = GameController::instance.get();
        if (!mission || !gc || recorded.get() == gc) return;
        recorded = gc;
        lastOutcome = mission;
        readMission(summary);
        played = PreferenceStore::current().getInt(GameConfiguration::gameSelectedlevel, 0);
    }
    // The run's outcome once the bot is done and back on the main menu.
    std::optional<RunOutcome> done(Engine& engine) const {
        const AutoplayMenu* menu = bot ? bot->menu() : nullptr;
        if (!menu || !menu->finished() || engine.scene().name() != "MainMenu") return std::nullopt;
        if (menu->orders().campaign)
            return menu->levelsCompleted() >= AutoplayMenu::kCampaignLevels ? RunOutcome::Complete
                                                                            : RunOutcome::GameOver;
        return lastOutcome.value_or(RunOutcome::Quit);
    }
};

// Ticks until the game quits, the window closes, the time limit passes or (headless) the mission
// has been over for a moment; a bot following the menus goes on until it is done.
RunOutcome runFrames(const CommandLine& options, Engine& engine, GameWindow* display, ScreenshotState& shot,
                     RunSummary& summary, MenuRun& menuRun) {
    std::optional<double> endedAt;
    auto last = WallClock::now();
    while (!engine.quitRequested() && !(display && display->closeRequested())) {
        float dt = kFixedStep;
        if (display) {
            auto now = WallClock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxWindowStep);
            last = now;
        }
        engine.tick(dt);
        // Headless frames take no wall time, so a download in flight would not get the time it has
        // in a real frame: wait up to one frame's worth for its network activity.
        if (!display)
            if (WebClient* web = engine.findService<WebClient>())
                web->waitForActivity(kHeadlessNetworkWaitMs);
        takeScreenshotWhenDue(options, engine, display, shot);
        std::optional<RunOutcome> mission = missionOutcome();
        if (menuRun.bot) {
            menuRun.watch(summary, mission);
            if (std::optional<RunOutcome> outcome = menuRun.done(engine)) return *outcome;
            if (options.timeLimit && engine.clock().unscaledTime() + 1e-9 >= *options.timeLimit)
                return RunOutcome::Timeout;
            continue;
        }
        if (mission && !endedAt) endedAt = engine.clock().unscaledTime();
        // A rewarded video on the end panel is watched to the end and paid before the run ends.
        if (const AdsSdk* ads = AdsSdk::find(engine); endedAt && ads && ads->busy())
            endedAt = engine.clock().unscaledTime();
        // A player in the window goes on from the end panel; a headless run or a bot is done.
        const bool endsWithMission = !display || options.autoplay.has_value();
        if (mission && endsWithMission && engine.clock().unscaledTime() - *endedAt >= kHeadlessEndLinger)
            return *mission;
        if (options.timeLimit && engine.clock().unscaledTime() + 1e-9 >= *options.timeLimit)
            return mission ? *mission : RunOutcome::Timeout;
    }
    if (std::optional<RunOutcome> mission = missionOutcome()) return *mission;
    return RunOutcome::Quit;
}

// The content folder of the run.
std::filesystem::path contentDirectory(const CommandLine& options) {
    return options.contentDir ? std::filesystem::path(*options.contentDir) : defaultContentDirectory();
}

// Before anything starts: the content must be valid and hold the requested level. Returns the exit
// code to stop with, or nothing to go on (with the content in `content`). The read is kept for the
// scenes, which then do not parse the files again.
std::optional<int> checkContent(const CommandLine& options, std::shared_ptr<const GameContent>& content) {
    const std::filesystem::path dir = contentDirectory(options);
    const std::shared_ptr<const ContentLoadResult> loaded = ContentCache::load(dir);
    if (!loaded->ok()) {
        for (const ContentError& e : loaded->errors)
            std::fprintf(stderr, "%s\n", e.toString().c_str());
        std::fprintf(stderr, "strikeops: %zu problem(s) in the content in %s; not started\n",
                     loaded->errors.size(), dir.string().c_str());
        return kExitFailed;
    }
    const std::size_t levels = loaded->content.levels.size();
    if (options.level && static_cast<std::size_t>(*options.level) > levels) {
        std::fprintf(stderr, "strikeops: --level: expected a level number from 1 to %zu, got '%d'\n%s",
                     levels, *options.level, commandLineUsage());
        return kExitUsage;
    }
    content = std::shared_ptr<const GameContent>(loaded, &loaded->content);
    return std::nullopt;
}

// What the bot is told to do in the menus: the run's level and gun, or the campaign; and how
// much each gun is worth to it (damage per second).
AutoplayMenu::Orders menuOrders(const CommandLine& options, const GameContent& content) {
    AutoplayMenu::Orders orders;
    orders.campaign = options.autoplay == AutoplayMode::Campaign;
    orders.level = options.level.value_or(0);
    orders.weapon = options.weapon;
    // A campaign watches the videos the network has; other runs only when given --ads.
    orders.takesRewardedVideos = orders.campaign || options.adsFill.has_value();
    for (const WeaponRecord& w : content.weapons)
        orders.weaponWorth.push_back(w.kit.damage * float(w.kit.pellets) * w.kit.fireRate);
    return orders;
}

int ownedWeapons(const PreferenceStore& store, const GameContent& content) {
    int owned = 0;
    for (const WeaponRecord& w : content.weapons)
        owned += store.getInt(w.weaponName, 0) == 1 ? 1 : 0;
    return owned;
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
    // A headless run takes tens of milliseconds: to a tenth of one, so a speed-up of a few percent shows.
    j["wall_seconds"] = std::round(s.wallSeconds * 10000.0) / 10000.0;
    j["saved"] = s.saved;
    if (s.levelsCompleted) j["levels_completed"] = *s.levelsCompleted;
    if (s.weaponsOwned) j["weapons_owned"] = *s.weaponsOwned;
    return j.dump();
}

int validateContentFiles(const CommandLine& options) {
    std::filesystem::path dir = contentDirectory(options);
    std::vector<ContentError> errors = validateContent(dir);
    for (const ContentError& e : errors)
        std::printf("%s\n", e.toString().c_str());
    if (errors.empty())
        std::printf("strikeops: content in %s is valid\n", dir.string().c_str());
    else
        std::printf("strikeops: %zu problem(s) in the content in %s\n", errors.size(), dir.string().c_str());
    return errors.empty() ? kExitOk : kExitFailed;
}

int runGame(const CommandLine& requested, const GameWindowOpener& openWindow) {
    auto wallStart = WallClock::now();
    CommandLine options = requested;
    std::shared_ptr<const GameContent> content;
    if (std::optional<int> stop = checkContent(options, content)) {
        if (*stop == kExitUsage) return *stop;
        // Invalid content: nothing ran, and the summary says so.
        RunSummary summary;
        summary.scene = "";
        summary.wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();
        std::printf("%s\n", toJsonLine(summary).c_str());
        std::fflush(stdout);
        return *stop;
    }
    // Without --start-scene the bot starts at the boot scene and plays through the menus; a
    // campaign always does.
    const bool followsMenus =
        options.autoplay && (!options.startSceneGiven || options.autoplay == AutoplayMode::Campaign);
    if (followsMenus) options.startScene = "Boot";
    std::unique_ptr<GameWindow> display = openDisplay(options, openWindow);
    Application::setHeadless(options.headless);
    if (options.contentDir) Log::info("strikeops: content from ", *options.contentDir);

    // The first run's values, then the command line's choices (so they are not overwritten), before
    // the profile is first written: a new profile's file is made holding them.
    auto store = PreferenceStore::open(profileDirectory(options), [&options](PreferenceStore& prefs) {
        PreferenceStore::setCurrent(&prefs);
        GameConfiguration::firstRunCheck();
        if (options.level) prefs.setInt(GameConfiguration::gameSelectedlevel, *options.level);
        if (options.weapon) prefs.setInt(GameConfiguration::gameSelectedWeapon, *options.weapon);
    });
    PreferenceStore::setCurrent(store.get());

    RunSummary summary;
    ScreenshotState shot;
    {
        Engine engine(options.seed);
        // Input first: the frame's input phase polls devices before any scene's event pass.
        Input& input = engine.addService<Input>();
        engine.addService<AudioDevice>(options.headless ? AudioDevice::Mode::Null : AudioDevice::Mode::Auto);
        SceneManager& scenes = engine.addService<SceneManager>(engine);
        engine.addService<PreferenceCommitter>(*store);
        if (display) display->attach(engine, input);
        // The bot watches rewarded videos only in runs that set the network's fill, so plain
        // autoplay runs keep the same figures whatever the network does.
        MenuRun menuRun;
        if (options.autoplay) {
            AutoplayBot& bot = AutoplayBot::install(engine, *options.autoplay);
            const AutoplayMenu::Orders orders = menuOrders(options, *content);
            bot.setTakesRewardedVideos(orders.takesRewardedVideos);
            if (followsMenus) {
                bot.followMenus(orders);
                menuRun.bot = &bot;
            }
        }
        TapRoute::installFromEnvironment(engine, input);
        scenes.addUnloadListener([&store](Scene&) { store->flush(); });
        const std::filesystem::path contentDir = contentDirectory(options);
        // The start-up check read ads.json with the rest of the content; it is not read again.
        const AdsRecord ads = installAdsNetwork(engine, content->ads, options.adsFill);
        registerGameScenes(scenes, contentDir);
        setMoreGamesOverrides(options.feedUrl, options.thumbnailBase);
        // The boot scene makes the advertising manager; a run that starts elsewhere still has one.
        if (options.startScene != "Boot") addAdsManagerWithoutHandOver(engine, ads.appKey);

        if (scenes.loadSceneNow(options.startScene))
            summary.outcome = runFrames(options, engine, display.get(), shot, summary, menuRun);
        // However the run ended (quit, closed window, time limit), the game hears it is quitting
        // while its scenes are still alive.
        Application::notifyQuitting();
        readMission(summary);
        if (menuRun.played > 0) summary.level = menuRun.played;
        if (const AutoplayMenu* menu = menuRun.bot ? menuRun.bot->menu() : nullptr;
            menu && menu->orders().campaign)
            summary.levelsCompleted = menu->levelsCompleted();
        summary.scene = engine.scene().name();
        summary.gameSeconds = engine.clock().time();
        summary.frames = engine.clock().frameCount();
    }
    display.reset();
    store->flush();
    summary.saved = !store->dirty();
    // A run through the menus reports the level it last played (the menu selects level 1 as it loads).
    if (summary.level == 0) summary.level = store->getInt(GameConfiguration::gameSelectedlevel, 0);
    if (summary.levelsCompleted) summary.weaponsOwned = ownedWeapons(*store, *content);
    summary.dollars = store->getInt(GameConfiguration::gameCashKey, 0);
    summary.gold = store->getInt(GameConfiguration::gameGoldKey, 0);
    summary.wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();
    std::printf("%s\n", toJsonLine(summary).c_str());
    std::fflush(stdout);
    PreferenceStore::setCurrent(nullptr);
    if (options.screenshotFile && !shot.taken)
        Log::error("strikeops: the run ended before --screenshot-at ", options.screenshotAt,
                   " s; no screenshot saved");
    if (!summary.saved)
        Log::error("strikeops: this run's changes to the profile in ", store->path().string(),
                   " were not saved");
    const bool screenshotMissing = options.screenshotFile && !shot.saved;
    return summary.saved && !screenshotMissing ? kExitOk : kExitFailed;
}

} // namespace strike
