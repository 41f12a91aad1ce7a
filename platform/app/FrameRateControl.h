#pragma once
// FrameRateControl: how game code changes the window's frame-rate cap and vsync while the game
// runs, without knowing the window. The desktop window adds one to the engine when it attaches,
// over the window it draws in, and applies the profile's choices through it; headless runs and
// tests without a window have none, so a change there lives only in the profile
// (FrameRateSettings) until a window next starts.

#include "platform/app/FrameRateSettings.h"
#include "platform/core/Service.h"

namespace strike {

class FrameRateControl final : public Service {
public:
    // What the window offers. A setter returns false when the window or the driver refuses the
    // value (the window logs why); the getters say what the window runs at after that.
    class Target {
    public:
        virtual bool setFrameRateCap(int framesPerSecond) = 0;
        virtual bool setVsync(bool on) = 0;
        virtual int frameRateCap() const = 0;
        virtual bool vsync() const = 0;

    protected:
        ~Target() = default;
    };

    // `target` must outlive the engine: the run opens its window before the engine and closes
    // it after.
    explicit FrameRateControl(Target& target) : target_(target) {}

    // Asks the window for both choices and logs, in one line, what it runs at now; false when it
    // refused either.
    bool apply(const FrameRateSettings& settings);
    // The cap and vsync the window runs at.
    FrameRateSettings current() const;

    // Applies through the engine's control when a window registered one; false when none did
    // (headless), which is no error.
    static bool applyTo(Engine& engine, const FrameRateSettings& settings);

    void onPhase(FramePhase, Engine&) override {}

private:
    Target& target_;
};

} // namespace strike
