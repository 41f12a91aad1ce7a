/*
 * Keeps a scene's tweens in one list and advances them in the Tweens phase. Cancelling or
 * replacing a tween only sets its finished flag; step() skips such records and erases them after
 * its loop, so the list never shrinks while callbacks run. Each step adds the frame time, waits
 * out the delay, reads the start value once, then writes the eased value.
 */
#include "platform/tween/TweenRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace strike {

TweenRunner& TweenRunner::of(Scene& scene) {
    if (TweenRunner* runner = scene.findService<TweenRunner>()) return *runner;
    return scene.addService<TweenRunner>();
}

std::shared_ptr<TweenRecord> TweenRunner::start(TweenRecord record) {
    // Several value tweens may share an owner, so only property tweens look for a predecessor. The
    // old one stops where it is, and the new one reads its start from the property when it begins.
    if (record.property != TweenProperty::Value) {
        Component* target = record.target.get();
        for (auto& t : tweens_)
            if (!t->finished && t->property == record.property && t->target.get() == target)
                t->finished = true;
    }
    auto tween = std::make_shared<TweenRecord>(std::move(record));
    tweens_.push_back(tween);
    return tween;
}

void TweenRunner::cancelAll(const Component& target) {
    for (auto& t : tweens_)
        if (t->target.get() == &target) t->finished = true;
}

// Tweens with a dead target stay in the list until the next step, so they are filtered out here.
std::size_t TweenRunner::runningCount() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->finished && t->target.get() != nullptr;
    }));
}

void TweenRunner::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::Tweens) return;
    step(engine.clock().deltaTime(), engine.clock().unscaledDeltaTime());
}

// Eased progress may leave 0 to 1, so a Back or Elastic tween can write values beyond from and to
// on the way.
void TweenRunner::apply(TweenRecord& tween, Component& target, float progress) {
    if (tween.property == TweenProperty::Value) {
        float v = progress >= 1.f ? tween.to.x
                                  : tween.from.x + (tween.to.x - tween.from.x) * ease(tween.ease, progress);
        if (tween.onValue) tween.onValue(v);
        return;
    }
    // The end is written as the target itself, so no rounding is left behind.
    glm::vec3 v =
        progress >= 1.f ? tween.to : tween.from + (tween.to - tween.from) * ease(tween.ease, progress);
    tween.write(target, v);
}

void TweenRunner::step(float deltaTime, float unscaledDeltaTime) {
    // Tweens started by callbacks during this step begin next frame.
    const std::size_t count = tweens_.size();
    // Uses an index because a callback that starts a tween can make the vector move its storage,
    // which would invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenRecord> tween = tweens_[i]; // kept alive through its callbacks
        if (tween->finished) continue;
        Component* target = tween->target.get();
        if (!target) {
            tween->finished = true; // its object is gone: stop without a word
            continue;
        }
        tween->elapsed += tween->unscaledTime ? unscaledDeltaTime : deltaTime;
        if (tween->elapsed < tween->delay) continue;
        if (!tween->begun) {
            tween->begun = true;
            if (tween->read) tween->from = tween->read(*target);
        }
        // Time beyond the delay counts: with delay 0.5, duration 1 and elapsed 0.6, the first
        // write is at progress 0.1.
        double run = tween->elapsed - tween->delay;
        float progress = tween->duration > 0.f ? static_cast<float>(run / tween->duration) : 1.f;
        if (run >= tween->duration) progress = 1.f;
        apply(*tween, *target, progress);
        if (progress < 1.f || tween->finished) continue; // a callback may have replaced it
        // Set before onComplete, so active() is already false inside it. The target is looked up
        // again because the write or onValue may have destroyed it.
        tween->finished = true;
        if (tween->onComplete && tween->target.get()) tween->onComplete();
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->finished; }),
                  tweens_.end());
}

} // namespace strike
