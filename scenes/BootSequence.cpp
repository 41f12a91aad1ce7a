/*
 * Start only schedules the scene change; the scene manager is looked up when the delay ends, and a
 * missing one also quits.
 */
#include "scenes/BootSequence.h"

#include "platform/app/Application.h"
#include "platform/scene/SceneManager.h"

namespace strike {

void BootSequence::start() { invoke("LoadMenu", delaySeconds, [this] { loadMenu(); }); }

void BootSequence::loadMenu() {
    SceneManager* scenes = SceneManager::find(engine());
    if (!scenes || !scenes->loadScene(menuSceneIndex)) Application::quit();
}

} // namespace strike
