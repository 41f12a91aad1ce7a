// The menu scene, top down: the 3D view, the UI root with its screens and layers in draw order,
// the event system and the click sound. The UI root wakes last, fully wired.

#include "scenes/menu/MenuScene.h"

#include "menu/UIManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "profile/GameConfiguration.h"
#include "scenes/content/ContentCache.h"
#include "scenes/hud/HudBuilder.h"
#include "scenes/hud/HudLayoutEditor.h"
#include "scenes/hud/HudLayoutEditorBuilder.h"
#include "scenes/menu/MenuBuild.h"
#include "scenes/menu/MoreGamesAddresses.h"
#include "scenes/menu/MoreGamesOverlay.h"

#include <memory>
#include <system_error>

namespace strike {

namespace {

using namespace menu_scene;

// The content records the menu shows (weapons for the showcase), or null when they do not load.
// Read once per run while the files stay the same.
std::shared_ptr<const GameContent> menuContent(const std::filesystem::path& dir) {
    if (dir.empty()) return nullptr;
    const std::shared_ptr<const ContentLoadResult> result = ContentCache::load(dir);
    if (result->ok()) return std::shared_ptr<const GameContent>(result, &result->content);
    for (const ContentError& error : result->errors)
        Log::error("buildMenuScene: ", error.toString());
    return nullptr;
}

// The shared click sound: GameConfiguration::PlayButtonSound plays the source of "PlayButton".
void buildClickSound(Scene& scene, const std::filesystem::path& dir) {
    GameObject& o = scene.createObject("PlayButton");
    std::shared_ptr<AudioClip> clip;
    const std::filesystem::path path = dir / "sounds" / "ui_click.wav";
    std::error_code error;
    if (!dir.empty() && std::filesystem::is_regular_file(path, error))
        clip = AudioClip::load(path.string());
    else if (!dir.empty())
        Log::info("buildMenuScene: no sound file ", path.string(), "; clicks stay silent");
    o.addComponent<AudioSource>(std::move(clip)).setPlayOnAwake(false);
}

} // namespace

MenuSceneParts buildMenuScene(Scene& scene, const std::filesystem::path& contentDir) {
    const MenuArt art = loadMenuArt(contentDir);
    const std::shared_ptr<const GameContent> content = menuContent(contentDir);

    GameObject& rootObject = scene.createObject("UIRoot");
    rootObject.setActive(false);
    rootObject.addComponent<Canvas>();
    UIManager& manager = rootObject.addComponent<UIManager>();
    MenuBuild b{scene, rootObject.transform(), manager, art, content.get(), contentDir};
    // The HUD layout editor, with the mission HUD's pictures, on its own canvas above the menu.
    HudBuildOptions look;
    look.picture = [contentDir](std::string_view name) { return menu_scene::loadPicture(contentDir, name); };
    b.layoutEditor = &buildHudLayoutEditor(scene, look);
    b.layoutEditor->click = [] { GameConfiguration::PlayButtonSound(); };

    // Screens first (drawn at the bottom), in screen-type order.
    buildMainMenuScreen(b);
    buildSettingsScreen(b);
    buildLevelSelectionScreen(b);
    buildWeaponSelectionScreen(b);
    buildLoadingScreen(b);
    buildStoreScreen(b);
    buildShowcasePanel(b);
    buildTopBar(b);
    // The cross-promotion overlay is built under this layer: above the screens and the top bar,
    // below the popup and its backdrop. It shows and hides itself through its own canvas group.
    GameObject& moreGames = hud::fill(scene, b.root, "MoreGamesLayer");
    buildMoreGamesOverlay(scene, moreGames.transform(),
                          moreGamesAddresses(content ? content->crossPromotion : CrossPromotionRecord{}));
    buildPopup(b);
    buildMenuView(b);
    buildStores(b);
    buildClickSound(scene, contentDir);
    if (!scene.findService<EventSystem>()) scene.addService<EventSystem>(scene.engine());

    rootObject.setActive(true);
    MenuSceneParts parts;
    parts.manager = &manager;
    parts.uiRoot = &rootObject.transform();
    parts.moreGamesLayer = &moreGames.transform();
    parts.weaponShowCase = manager.weaponShowCase.get();
    parts.layoutEditor = b.layoutEditor;
    return parts;
}

void buildMenuScene(SceneLoader& loader, const std::filesystem::path& contentDir) {
    buildMenuScene(loader.scene(), contentDir);
}

} // namespace strike
