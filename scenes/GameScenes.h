#pragma once
// The game's scenes and their builders: 0 "Boot", 1 "MainMenu", 2 "GamePlay".

namespace strike {

class SceneLoader;
class SceneManager;

void registerGameScenes(SceneManager& scenes);

// Boot: the profile's first-run check and the hand-over to the menu.
void buildBootScene(SceneLoader& loader);

} // namespace strike
