#include "app/window/SdlGameWindow.h"

#include "app/FrameRateSettings.h"
#include "platform/app/ApplicationLifecycle.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <SDL.h>
#include <optional>

namespace strike {

std::unique_ptr<GameWindow> SdlGameWindow::open(std::string& error) {
    auto created = Window::create(WindowSettings{});
    if (!created) {
        error = created.error;
        return nullptr;
    }
    return std::make_unique<SdlGameWindow>(std::move(created.value));
}

SdlGameWindow::SdlGameWindow(std::unique_ptr<Window> window) : window_(std::move(window)) {}

SdlGameWindow::~SdlGameWindow() = default;

void SdlGameWindow::attach(Engine& engine, Input& input) {
    // The profile is open by now: the player's frame-rate choices replace the window's defaults.
    const FrameRateSettings frames = FrameRateSettings::read(PreferenceStore::current());
    window_->setVsync(frames.vsync);
    window_->setFrameRateCap(frames.cap);
    Log::info("strikeops: frame-rate cap ", frames.cap, frames.vsync ? ", vsync on" : ", vsync off");
    events_ = &input.addSource<SdlInputSource>(window_->sdlWindow());
    // Going to the background or minimising the window pauses the application; coming back resumes it.
    events_->setEventObserver([&engine](const SDL_Event& e) {
        if (std::optional<bool> paused = ApplicationLifecycle::pauseFromSdlEvent(e))
            ApplicationLifecycle::reportPause(engine, *paused);
    });
    auto installed = Renderer::install(engine, window_.get());
    if (!installed) {
        Log::error("strikeops: the renderer could not start: ", installed.error);
        return;
    }
    renderer_ = installed.value;
}

bool SdlGameWindow::closeRequested() const { return events_ && events_->quitRequested(); }

std::string SdlGameWindow::saveScreenshot(const std::string& path) {
    if (!renderer_) return "no renderer";
    RenderStatus status = renderer_->saveScreenshot(path);
    return status ? std::string() : status.error;
}

} // namespace strike
