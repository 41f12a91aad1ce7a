#pragma once
// ApplicationLifecycle: the application's pause state. The platform layer reports a pause when
// the application goes to the background or its window is minimised, and a resume when it comes
// back; only changes count. A pause commits the preference store first (a phone may end a
// background process without another word), then every active and enabled component of the
// active and persistent scenes that implements IApplicationPauseHandler hears of it, in scene
// order. Main thread only.

#include <optional>

union SDL_Event;

namespace strike {

class Engine;

class ApplicationLifecycle {
public:
    // Reports the state to `engine`'s scenes when it changed; returns whether it did.
    static bool reportPause(Engine& engine, bool paused);
    static bool paused();
    // Tests and a new run start from "not paused".
    static void reset();

    // The pause state an SDL event stands for: true for going to the background or minimising,
    // false for coming back to the foreground or restoring the window; nothing for other events.
    static std::optional<bool> pauseFromSdlEvent(const SDL_Event& event);
};

} // namespace strike
