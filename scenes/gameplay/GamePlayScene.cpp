#include "scenes/gameplay/GamePlayScene.h"

#include "gameplay/CombatFeedback.h"
#include "gameplay/GameController.h"
#include "gameplay/GunButtons.h"
#include "gameplay/LevelController.h"
#include "gameplay/MobleInputController.h"
#include "gameplay/ObjectiveMarker.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/kit/KitPlayer.h"
#include "platform/kit/KitWeapon.h"
#include "platform/kit/KitWeaponRack.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavTileCache.h"
#include "platform/nav/NavTileSources.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "profile/GameConfiguration.h"
#include "profile/HudHandedness.h"
#include "scenes/common/GameLayers.h"
#include "scenes/common/MissionAudio.h"
#include "scenes/common/Pictures.h"
#include "scenes/content/ContentCache.h"
#include "scenes/content/ContentDirectory.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/enemies/EnemyTemplates.h"
#include "scenes/enemies/SpawnerGroup.h"
#include "scenes/gameplay/ContentFailure.h"
#include "scenes/gameplay/ControlsWiring.h"
#include "scenes/gameplay/HudWiring.h"
#include "scenes/gameplay/LevelBuilder.h"
#include "scenes/gameplay/LevelGeometry.h"
#include "scenes/gameplay/LevelNavTiles.h"
#include "scenes/gameplay/PlayerRig.h"
#include "scenes/hud/HudBuilder.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace strike {

namespace {

using namespace gameplay_scene;

// The content of the run, read once per folder.
struct PlayedContent {
    std::optional<std::filesystem::path> requested; // empty: defaultContentDirectory()
    std::filesystem::path loadedFrom;
    bool loaded = false;
    std::shared_ptr<const GameContent> content; // null when the folder failed to load
    std::string failure;
};

PlayedContent& cache() {
    static PlayedContent c;
    return c;
}

void loadCachedContent() {
    PlayedContent& c = cache();
    const std::filesystem::path dir = c.requested ? *c.requested : defaultContentDirectory();
    if (c.loaded && c.loadedFrom == dir) return;
    c.loaded = true;
    c.loadedFrom = dir;
    // The run's start-up check has usually read the folder already.
    const std::shared_ptr<const ContentLoadResult> result = ContentCache::load(dir);
    if (result->ok()) {
        c.content = std::shared_ptr<const GameContent>(result, &result->content);
        c.failure.clear();
        return;
    }
    for (const ContentError& error : result->errors)
        Log::error("buildGamePlayScene: ", error.toString());
    c.content = nullptr;
    c.failure = "the content in " + dir.string() + " has " + std::to_string(result->errors.size()) +
                " error(s), the first: " + result->errors.front().toString();
}

// The level that will be played: "SelectedLevel" when it names one, else level 1 (the mission
// controller applies the same rule, and logs it).
int playedLevelIndex(const GameContent& content) {
    const int n = PreferenceStore::current().getInt("SelectedLevel", 0);
    const int count = static_cast<int>(content.levels.size());
    return n >= 1 && n <= count ? n - 1 : 0;
}

// The folder under the profile that holds the levels' baked navigation tiles.
constexpr const char* kNavTileFolder = "navtiles";

// What the steps of one build share. Objects of a scene under construction stay put until it
// goes live, so plain pointers are safe between the steps.
struct Build {
    std::shared_ptr<const GameContent> content;
    std::filesystem::path contentDir;
    PlayerRig rig;
    AudioSource* music = nullptr;
    std::vector<GameObject*> levels;
    std::vector<GameObject*> enemyTemplates;         // Soldier, Dog: cloned by the spawners
    MobleInputController* inputController = nullptr; // updates before the player reads its input
};

// Where the shipped tiles are looked for: the content folder's own, or the build's (unset), or
// the folder given by setGamePlayShippedTileDirectory (an empty path: none).
std::optional<std::filesystem::path>& shippedTileOverride() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

// The played level's tile comes from the shipped tiles when it was baked from the same geometry
// and settings, else from the profile's folder, else it is baked and kept in the profile's folder
// for the next load; a profile kept only in memory keeps nothing.
void bakePlayedLevel(Scene& scene, const Build& build) {
    if (build.content->levels.empty()) return;
    const LevelRecord& level =
        build.content->levels[static_cast<std::size_t>(playedLevelIndex(*build.content))];
    const std::filesystem::path shippedDir =
        shippedTileOverride() ? *shippedTileOverride() : shippedNavTileDirectory(build.contentDir);
    const std::filesystem::path profile = PreferenceStore::current().path().parent_path();
    const NavTileCache shipped(shippedDir);
    const NavTileCache kept(profile / kNavTileFolder);
    NavTileSources sources;
    sources.shipped = shippedDir.empty() ? nullptr : &shipped;
    sources.kept = profile.empty() ? nullptr : &kept;
    sources.slot = navTileSlotOf(level);
    if (!NavMesh::of(scene).bake(navGeometryOf(level), navSettingsOf(level), sources))
        Log::error("buildGamePlayScene: level ", level.number,
                   " has no navigation mesh; the player cannot walk");
}

// The kit's calls into the mission: through the live controllers, so they never outlive a scene.
void setKitHooks(const PlayerRig& rig) {
    rig.kitPlayer->onDeath = [] {
        if (GameController* gc = GameController::instance.get()) gc->setGameOver();
    };
    KitHitLocation::setPlayerHeadShotHook([] {
        if (GameController* gc = GameController::instance.get()) gc->AddHeadShot();
    });
    KitHitLocation::setPlayerHitHook([](bool head) {
        if (UIController* ui = UIController::instanse.get()) ui->showHitMarker(head);
    });
    // A thrown flash-bang's burst blinds the player the way the scene event does, where they see it.
    if (rig.grenades.size() > 1)
        rig.grenades[1]->onFlash = [](const KitFlash& flash) {
            if (GameController* gc = GameController::instance.get())
                gc->flashBangBurst(flash.position, flash.radius);
        };
    rig.input->onArrivedAtPoint = [] {
        if (LevelController* lc = LevelController::instance.get()) lc->AlertEnemies();
    };
}

void wireController(GameController& gc, const Build& build, const HudControls& hud) {
    for (KitWeapon* gun : build.rig.guns)
        gc.weapons.emplace_back(gun);
    gc.weaponRack = build.rig.rack;
    gc.mainPlayer = &build.rig.player->transform();
    gc.playerBody = &build.rig.player->transform();
    gc._player = build.rig.kitPlayer;
    gc.ui = hud.ui;
    for (GameObject* level : build.levels)
        gc.levels.emplace_back(level);
    for (GameObject* enemy : build.enemyTemplates)
        gc.enemies.emplace_back(enemy);
    gc.music = build.music;
    gc.input = build.inputController;
    gc.flashSound = loadFlashSounds(build.contentDir);
    gc.deathClips = loadDeathClips(build.contentDir);
    gc.falseEffectObj = hud.flashOverlay;
    gc.mainGunBottun = hud.mainGunButton;
    gc.seceondryGunButton = hud.secondaryGunButton;
    gc.shootBtn = hud.shootButton;
    gc.btn_AutoShoot = hud.autoShootSwitch;
    gc.spr_autoOn = hud.autoOnSprite;
    gc.spr_autoOff = hud.autoOffSprite;
}

// A gun's short name for its switch button: the last word of its store name ("Wasp SMG" → "SMG").
std::string gunLabel(const GameContent& game, int storeIndex) {
    if (storeIndex < 0 || storeIndex >= static_cast<int>(game.weapons.size())) storeIndex = 0;
    if (game.weapons.empty()) return "GUN";
    const std::string& name = game.weapons[static_cast<std::size_t>(storeIndex)].weaponName;
    const std::size_t space = name.find_last_of(' ');
    std::string label = space == std::string::npos ? name : name.substr(space + 1);
    for (char& ch : label)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return label;
}

// A gun's picture name for its switch button; empty for none.
std::string gunIcon(const GameContent& game, int storeIndex) {
    if (storeIndex < 0 || storeIndex >= static_cast<int>(game.weapons.size())) storeIndex = 0;
    return game.weapons.empty() ? std::string() : game.weapons[static_cast<std::size_t>(storeIndex)].icon;
}

// The HUD, then the mission controller (so the HUD wakes first), then the kit's hooks.
void buildMission(Scene& scene, const Build& build) {
    auto slot = std::make_shared<Ref<GameController>>();
    HudBuildOptions options;
    options.actions = missionActions(slot);
    auto inputSlot = std::make_shared<Ref<MobleInputController>>(build.inputController);
    bindInputButtons(options.actions, inputSlot);
    options.sceneName = "GamePlay";
    const PreferenceStore& prefs = PreferenceStore::current();
    const int mainGun = prefs.getInt("selectedWeapon", 0);
    const int secondaryGun = prefs.getInt("SecondaryWeapon", GunButtons::kDefaultSecondaryWeapon);
    options.mainGunLabel = gunLabel(*build.content, mainGun);
    options.secondaryGunLabel = gunLabel(*build.content, secondaryGun);
    options.mainGunIcon = gunIcon(*build.content, mainGun);
    options.secondaryGunIcon = gunIcon(*build.content, secondaryGun);
    options.picture = [dir = build.contentDir](std::string_view name) { return loadPicture(dir, name); };
    options.autoOnSprite = loadPicture(build.contentDir, "auto_on");
    options.autoOffSprite = loadPicture(build.contentDir, "auto_off");
    options.soundOnSprite = loadPicture(build.contentDir, "sound_on");
    options.soundOffSprite = loadPicture(build.contentDir, "sound_off");
    options.clickClip = loadSound(build.contentDir, kClickFile);
    options.counterClip = loadSound(build.contentDir, kCounterFile);
    options.leftHanded = HudHandedness::leftHanded(prefs);
    options.layout = HudLayout::read(prefs);
    HudControls hud = buildHudControls(scene, options);
    hud.ui->lookControl = build.rig.look;
    if (CombatFeedback* feedback = hud.ui->combatFeedback.get()) feedback->player = build.rig.kitPlayer;
    if (ObjectiveMarker* marker = hud.ui->objectiveMarker.get())
        marker->player = &build.rig.player->transform();
    wireControls(scene, build.rig, *build.inputController, hud, options.actions);

    GameController& gc = scene.createObject("GameController").addComponent<GameController>();
    *slot = gc;
    wireController(gc, build, hud);
    setKitHooks(build.rig);
}

void buildFailure(Scene& scene, const std::string& reason) {
    scene.createObject("GameConfiguration").addComponent<GameConfiguration>();
    scene.createObject("Content Failure").addComponent<ContentFailure>(reason);
}

// Each step's share of a background load, from timing the steps of the shipped levels in a
// release build on a desktop (milliseconds): reading the content 2, the player rig and enemy
// templates 3, the level geometry under 1, the navigation bake 60 to 200, the HUD and wiring 1.
// The bake is most of the wait, so the bar moves most when it is done.
constexpr float kContentWeight = 2.f;
constexpr float kPlayerWeight = 3.f;
constexpr float kGeometryWeight = 1.f;
constexpr float kNavBakeWeight = 60.f;
constexpr float kHudWeight = 1.f;

// The profile's first-run values, the input, the player rig, the music and the enemy templates.
void buildPlayer(Scene& scene, Build& build) {
    GameLayers::nameAll();
    scene.createObject("GameConfiguration").addComponent<GameConfiguration>();
    // Created before the player, so the walker reads this frame's stick values.
    build.inputController = &scene.createObject("InputController").addComponent<MobleInputController>();
    const GameContent& game = *build.content;
    const LevelRecord* played =
        game.levels.empty() ? nullptr : &game.levels[static_cast<std::size_t>(playedLevelIndex(game))];
    build.rig = buildPlayerRig(scene, game, played ? played->startPosition : glm::vec3(0.f),
                               played ? played->startRotation : glm::vec3(0.f));
    build.music = &buildMusic(scene, build.contentDir);
    // The enemy templates, and the roster on "NPC Manager" that every character joins.
    build.enemyTemplates = buildEnemyTemplates(scene, game, build.contentDir);
}

// One inactive object per level, with its spawners.
void buildLevels(Scene& scene, Build& build) {
    for (const LevelRecord& record : build.content->levels) {
        GameObject& level = buildLevel(scene, record, build.rig.input);
        buildSpawnerGroup(level, record, build.enemyTemplates);
        build.levels.push_back(&level);
    }
}

// The steps after the content is known; each does nothing when the content failed to load (the
// failure scene is built instead).
void queueBuildSteps(SceneLoader& loader, const std::shared_ptr<Build>& build) {
    loader.then(
        [build](Scene& s) {
            if (build->content) buildPlayer(s, *build);
        },
        kPlayerWeight);
    loader.then(
        [build](Scene& s) {
            if (build->content) buildLevels(s, *build);
        },
        kGeometryWeight);
    loader.then(
        [build](Scene& s) {
            if (build->content) bakePlayedLevel(s, *build);
        },
        kNavBakeWeight);
    loader.then(
        [build](Scene& s) {
            if (build->content) buildMission(s, *build);
        },
        kHudWeight);
}

} // namespace

std::string playedMissionName() {
    const PlayedContent& c = cache();
    if (!c.content || c.content->levels.empty()) return {};
    const LevelRecord& level = c.content->levels[static_cast<std::size_t>(playedLevelIndex(*c.content))];
    return std::string(missionKindName(level.mission));
}

void setGamePlayContentDirectory(std::filesystem::path dir) { cache().requested = std::move(dir); }

void setGamePlayShippedTileDirectory(std::optional<std::filesystem::path> dir) {
    shippedTileOverride() = std::move(dir);
}

void buildGamePlayScene(SceneLoader& loader) {
    auto build = std::make_shared<Build>();
    loader.then(
        [build](Scene& s) {
            loadCachedContent();
            const PlayedContent& c = cache();
            if (!c.content) {
                buildFailure(s, c.failure);
                return;
            }
            build->content = c.content;
            build->contentDir = c.loadedFrom;
        },
        kContentWeight);
    queueBuildSteps(loader, build);
}

void buildGamePlayScene(SceneLoader& loader, std::shared_ptr<const GameContent> content,
                        std::filesystem::path contentDir) {
    if (!content) {
        buildFailure(loader.scene(), "no content was given to the gameplay scene");
        return;
    }
    auto build = std::make_shared<Build>();
    build->content = std::move(content);
    build->contentDir = std::move(contentDir);
    queueBuildSteps(loader, build);
}

} // namespace strike
