/*
 * Runs a one-shot countdown through a delayed call and reports the time left from the clock
 * reading taken at its start. Deadlines also register themselves in one shared reference, which a
 * later deadline overwrites.
 */
#include "gameplay/SceneTimer.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace strike {

void SceneTimer::start() {
    if (startsWhen == Start::LevelStart) begin();
}

void SceneTimer::begin() {
    if (started_) return;
    started_ = true;
    startedAt_ = time().time();
    if (isDeadline()) running_ = this;
    invoke("countdown", seconds, [this] { runOut(); });
}

void SceneTimer::runOut() {
    finished_ = true;
    // A later deadline may have taken the reference over, so a timer clears only its own entry.
    if (running_.get() == this) running_ = nullptr;
    call.invoke(*this);
}

bool SceneTimer::isDeadline() const {
    return call.target == SceneTrigger::Target::Mission &&
           (call.operation == "hostagesBurnt" || call.operation == "detotanteBomb");
}

float SceneTimer::remaining() const {
    if (finished_) return 0.f;
    if (!started_) return seconds;
    // With 45 seconds begun at time 10, time 30 leaves 25.
    return std::max(0.f, seconds - (time().time() - startedAt_));
}

void SceneTimer::startAll(Scene& scene, Start when) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        SceneTimer* timer = object->getComponent<SceneTimer>();
        if (timer && timer->enabled() && timer->startsWhen == when) timer->begin();
    }
}

} // namespace strike
