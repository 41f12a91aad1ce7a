#include "scenes/GameScenes.h"

#include "platform/scene/SceneManager.h"
#include "scenes/gameplay/GamePlayScene.h"
#include "profile/GameConfiguration.h"
#include "scenes/BootSequence.h"

namespace strike {

void registerGameScenes(SceneManager& scenes, const std::filesystem::path& contentDir) {
    setGamePlayContentDirectory(contentDir);
    scenes.registerScene(0, "Boot", buildBootScene);
    scenes.registerScene(2, "GamePlay", [](SceneLoader& loader) { buildGamePlayScene(loader); });
}

void buildBootScene(SceneLoader& loader) {
    Scene& scene = loader.scene();
    scene.createObject("GameConfiguration").addComponent<GameConfiguration>();
    scene.createObject("Boot").addComponent<BootSequence>();
}

} // namespace strike
