#pragma once
// The "MainMenu" scene (build index 1): the UI root with its six screens, the top bar with the
// cash and gold counters, the popup and its backdrop, the weapon showcase's panel, the 3D view
// behind the menu (camera, light, a turning rifle and the weapon showcase), the menu music and
// the click sound, with every reference set as a level editor would.
//
// Draw order under the UI root, bottom first: the six screens (only the main menu visible), the
// showcase panel (wsFade), the top bar, the more-games layer (an empty full-screen spot where
// the cross-promotion overlay is built), the popup backdrop (fade) and the popup.

#include <filesystem>

namespace strike {

class GameObject;
class HudLayoutEditor;
class SceneLoader;
class Scene;
class Transform;
class UIManager;

struct MenuSceneParts {
    UIManager* manager = nullptr;
    Transform* uiRoot = nullptr;
    // Above the screens and the top bar, below the popup: the more-games overlay goes here.
    Transform* moreGamesLayer = nullptr;
    GameObject* weaponShowCase = nullptr;
    HudLayoutEditor* layoutEditor = nullptr; // over everything, opened from the settings screen
};

// Builds the menu in `scene` — live (tests) or still under construction (the scene loader). The
// UI root is built inactive and activated once every reference is set, so the menu wakes fully
// wired. Pictures and sounds come from `contentDir`; any of them may be missing.
MenuSceneParts buildMenuScene(Scene& scene, const std::filesystem::path& contentDir);

// The scene builder registered as scene 1.
void buildMenuScene(SceneLoader& loader, const std::filesystem::path& contentDir);

} // namespace strike
