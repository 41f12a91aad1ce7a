#include "gameplay/SceneTimer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace strike {

void SceneTimer::start() {
    if (startsWhen == Start::LevelStart) begin();
}

void SceneTimer::begin() {
    if (started_) return;
    started_ = true;
    invoke("countdown", seconds, [this] { runOut(); });
}

void SceneTimer::runOut() {
    finished_ = true;
    call.invoke(*this);
}

void SceneTimer::startAll(Scene& scene, Start when) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        SceneTimer* timer = object->getComponent<SceneTimer>();
        if (timer && timer->enabled() && timer->startsWhen == when) timer->begin();
    }
}

} // namespace strike
