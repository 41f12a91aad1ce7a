/*
 * Starts a scene load after a delay and mirrors its progress: Init schedules LoadScene, which
 * keeps the shared progress record, and update copies that record's value to the bar each frame,
 * doing nothing while the record is null.
 */
#include "menu/UILoading.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

namespace strike {

void UILoading::Init() {
    Ref<UILoading> self = this;
    // The delayed call goes through a Ref, so it does nothing if the screen is destroyed during
    // the wait.
    invoke("LoadScene", kLoadDelay, [self] {
        if (UILoading* loading = self.get()) loading->LoadScene();
    });
}

void UILoading::LoadScene() {
    SceneManager* scenes = SceneManager::find(engine());
    if (!scenes) {
        Log::error("UILoading::LoadScene: no scene manager runs; \"", kGamePlayScene, "\" cannot load");
        return;
    }
    Log::info("UILoading::LoadScene: loading \"", kGamePlayScene, "\" in the background");
    syn_ = scenes->loadSceneAsync(kGamePlayScene);
}

void UILoading::update() {
    if (!syn_) return;
    if (Image* bar = img_Loading.get()) bar->setFillAmount(syn_->progress);
}

} // namespace strike
