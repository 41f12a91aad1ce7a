#include "scenes/boot/BootScene.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "profile/GameConfiguration.h"
#include "scenes/content/ContentLoader.h"

namespace strike {

void buildBootScene(SceneLoader& loader, const std::filesystem::path& contentDir) {
    Scene& scene = loader.scene();
    scene.createObject("GameConfiguration").addComponent<GameConfiguration>();
    // The run's start logged what is wrong with an unusable file; here it only means no key.
    AdsLoadResult ads = loadAdsContent(contentDir);
    addAdsManager(scene, ads.ok() ? ads.ads.appKey : std::string());
}

AdsManager& addAdsManager(Scene& scene, std::string appKey) {
    AdsManager& manager = scene.createObject("AdsManager").addComponent<AdsManager>();
    manager.appKey = std::move(appKey);
    return manager;
}

AdsManager& addAdsManagerWithoutHandOver(Engine& engine, std::string appKey) {
    // The persistent scene is live, so the manager wakes at once; it starts before the first
    // frame's updates, after these fields are set.
    AdsManager& manager = addAdsManager(engine.persistentScene(), std::move(appKey));
    manager.handsOverToMenu = false;
    return manager;
}

} // namespace strike
