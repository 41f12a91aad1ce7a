#pragma once
// The game's scenes and their builders: 0 "Boot", 1 "MainMenu", 2 "GamePlay".

#include <filesystem>

namespace strike {

class SceneLoader;
class SceneManager;

// Content (levels, weapons, enemies) is read from `contentDir` when a scene needs it.
void registerGameScenes(SceneManager& scenes, const std::filesystem::path& contentDir);

// Boot: the profile's first-run check and the hand-over to the menu.
void buildBootScene(SceneLoader& loader);

} // namespace strike
