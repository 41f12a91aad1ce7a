#pragma once
// What the menu scene's builder parts share while the scene is built, and the parts themselves
// (one source each): the screens, the top bar, the popup and the 3D view.

#include "menu/UIScreenType.h"
#include "scenes/menu/MenuArt.h"
#include "scenes/menu/MenuWidgets.h"

#include <filesystem>

namespace strike {

class HudLayoutEditor;
class UIManager;
class UIScreen;
struct GameContent;

namespace menu_scene {

struct MenuBuild {
    Scene& scene;
    Transform& root; // the UI root
    UIManager& manager;
    const MenuArt& art;
    const GameContent* content; // null when the content folder did not load
    std::filesystem::path contentDir;
    HudLayoutEditor* layoutEditor = nullptr; // opened by the settings screen's ARRANGE HUD
};

// A full-screen screen panel under the root, named after its type, with its canvas group (shown
// or hidden as the menu starts), its UIScreen and its title. `backdrop` null leaves it clear.
UIScreen& screenPanel(MenuBuild& b, UIScreenType type, const char* title, const SpritePtr& backdrop,
                      bool visible);
// The back button in the top-left corner, set as the screen's back button.
Button& backButton(MenuBuild& b, UIScreen& screen);
// A navigation button: pressing it goes to `target`.
void navigate(UIScreen& screen, Button& button, UIScreenType target);

void buildMainMenuScreen(MenuBuild& b);
void buildSettingsScreen(MenuBuild& b);
void buildLevelSelectionScreen(MenuBuild& b);
void buildWeaponSelectionScreen(MenuBuild& b);
void buildLoadingScreen(MenuBuild& b);
void buildStoreScreen(MenuBuild& b);

// The showcase panel (wsFade) over the weapon selection's clear middle.
void buildShowcasePanel(MenuBuild& b);
void buildTopBar(MenuBuild& b);
// The popup backdrop (fade) and the popup with its named parts.
void buildPopup(MenuBuild& b);
// Camera, light, the main menu's turning rifle and the weapon showcase (weaponShowCase).
void buildMenuView(MenuBuild& b);
// The weapon store and the currency store on their screens, and the store manager (after the
// menu view: the weapon store shows the showcase's models).
void buildStores(MenuBuild& b);

} // namespace menu_scene
} // namespace strike
