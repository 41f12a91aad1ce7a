/*
 * Binds each build index to a callback that builds its scene when the loader runs it.
 */
#include "scenes/GameScenes.h"

#include "platform/scene/SceneManager.h"
#include "scenes/boot/BootScene.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "scenes/menu/MenuScene.h"

namespace strike {

void registerGameScenes(SceneManager& scenes, const std::filesystem::path& contentDir) {
    setGamePlayContentDirectory(contentDir);
    // The callback outlives this call, so it captures its own copy of the path, not the reference.
    scenes.registerScene(0, "Boot",
                         [contentDir](SceneLoader& loader) { buildBootScene(loader, contentDir); });
    scenes.registerScene(1, "MainMenu",
                         [contentDir](SceneLoader& loader) { buildMenuScene(loader, contentDir); });
    scenes.registerScene(2, "GamePlay", [](SceneLoader& loader) { buildGamePlayScene(loader); });
}

} // namespace strike
