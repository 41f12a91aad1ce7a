/*
 * Hands the frame-rate choices to the window's Target and reads back what it runs at, so the log
 * and current() show the window's values, not the requested ones.
 */
#include "platform/app/FrameRateControl.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace strike {

bool FrameRateControl::apply(const FrameRateSettings& settings) {
    // Both setters run before their results are combined, so a refused cap does not stop vsync
    // from being tried.
    const bool capTaken = target_.setFrameRateCap(settings.cap);
    const bool vsyncTaken = target_.setVsync(settings.vsync);
    const FrameRateSettings now = current();
    Log::info("FrameRateControl: frame-rate cap ", now.cap, now.vsync ? ", vsync on" : ", vsync off");
    return capTaken && vsyncTaken;
}

FrameRateSettings FrameRateControl::current() const {
    FrameRateSettings s;
    s.cap = target_.frameRateCap();
    s.vsync = target_.vsync();
    return s;
}

bool FrameRateControl::applyTo(Engine& engine, const FrameRateSettings& settings) {
    FrameRateControl* control = engine.findService<FrameRateControl>();
    return control && control->apply(settings);
}

} // namespace strike
