#pragma once
// Service: an engine subsystem (input, physics, navigation, tweens, audio, scene loading,
// rendering) that the frame loop calls at its place in the frame. A service lives either in the
// engine (for the whole run) or in a scene (dies with it).

namespace strike {

class Engine;

// The points of a frame at which services run, in frame order.
enum class FramePhase {
    Input,      // after the clock advanced: device polling, then the UI event pass
    Navigation, // after routines and invocations: navigation agents move
    Physics,    // collider transforms are synced into the collision world
    Tweens,     // after lateUpdate
    Audio,      // sources and the listener follow their objects
    EndOfFrame, // after deferred destroys: pending scene swaps, preference commits
    Render,     // only when a window exists
};

class Service {
public:
    virtual ~Service() = default;
    virtual void onPhase(FramePhase phase, Engine& engine) = 0;
};

} // namespace strike
