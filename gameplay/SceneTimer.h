#pragma once
// SceneTimer: a level's countdown that calls a named operation (see SceneTrigger::Call) when it
// runs out. It counts on the scaled clock, so a pause or a frozen game holds it. Only timers of
// the active level run: the others sit under inactive level objects.

#include "gameplay/SceneTrigger.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace strike {

class Scene;

class SceneTimer : public Behaviour {
public:
    enum class Start {
        LevelStart,   // when the level becomes active at scene start
        MissionStart, // when the player presses start on the briefing
        BombPlanted,  // when the bomb is planted
    };

    SceneTimer() = default;
    SceneTimer(SceneTrigger::Call call, float seconds, Start startsWhen)
        : call(std::move(call)), seconds(seconds), startsWhen(startsWhen) {}
    SceneTimer(const SceneTimer& other)
        : Behaviour(other), call(other.call), seconds(other.seconds), startsWhen(other.startsWhen) {}

    SceneTrigger::Call call;
    float seconds = 0.f; // countdown length, scaled seconds
    Start startsWhen = Start::MissionStart;

    // Starts the countdown; a timer that already started ignores it.
    void begin();
    bool started() const { return started_; }
    bool finished() const { return finished_; }

    // Starts every timer of the active objects of `scene` that waits for `when`.
    static void startAll(Scene& scene, Start when);

    // A deadline is a countdown that ends the mission when it runs out (the hostages burn, the
    // bomb goes off): the HUD's timer shows it.
    bool isDeadline() const;
    // Scaled seconds until it runs out: its full length before it starts, 0 once it has.
    float remaining() const;
    // The deadline that began last and has not run out; null when none is running.
    static SceneTimer* runningDeadline() { return running_.get(); }

protected:
    // Level-start timers begin here.
    void start() override;

private:
    void runOut();

    bool started_ = false;
    bool finished_ = false;
    float startedAt_ = 0.f;
    static inline Ref<SceneTimer> running_;
};

} // namespace strike
