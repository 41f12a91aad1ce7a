#include "scenes/GameScenes.h"

#include "platform/scene/SceneManager.h"
#include "profile/GameConfiguration.h"
#include "scenes/BootSequence.h"

namespace strike {

void registerGameScenes(SceneManager& scenes) { scenes.registerScene(0, "Boot", buildBootScene); }

void buildBootScene(SceneLoader& loader) {
    Scene& scene = loader.scene();
    scene.createObject("GameConfiguration").addComponent<GameConfiguration>();
    scene.createObject("Boot").addComponent<BootSequence>();
}

} // namespace strike
