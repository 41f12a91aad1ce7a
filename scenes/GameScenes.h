#pragma once
// The game's scenes and their builders: 0 "Boot" (scenes/boot), 1 "MainMenu" (scenes/menu), 2 "GamePlay".

#include <filesystem>

namespace strike {

class SceneManager;

// Content (levels, weapons, enemies, the advertising key) is read from `contentDir` when a scene
// needs it.
void registerGameScenes(SceneManager& scenes, const std::filesystem::path& contentDir);

} // namespace strike
