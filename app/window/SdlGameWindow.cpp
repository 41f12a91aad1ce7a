/*
 * Wraps a platform window for the game: open() creates it, attach() joins it to an engine, and the
 * frame-rate calls pass straight through to it. attach() also fills two borrowed pointers, the
 * event source and the renderer, which later queries read. While either is null, the query that
 * needs it answers false or with an error text.
 */
#include "app/window/SdlGameWindow.h"

#include "platform/app/ApplicationLifecycle.h"
#include "platform/app/FrameRateSettings.h"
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

std::unique_ptr<GameWindow> SdlGameWindow::open(std::string& error, int width, int height) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    auto created = Window::create(settings);
    if (!created) {
        error = created.error;
        return nullptr;
    }
    return std::make_unique<SdlGameWindow>(std::move(created.value));
}

SdlGameWindow::SdlGameWindow(std::unique_ptr<Window> window) : window_(std::move(window)) {}

SdlGameWindow::~SdlGameWindow() = default;

void SdlGameWindow::attach(Engine& engine, Input& input) {
    // The profile is open by now: the player's frame-rate choices replace the window's defaults,
    // and later changes arrive through the same control.
    FrameRateControl::Target& target = *this;
    // Target is a private base, so the reference to it has to be formed inside a member such as
    // this one.
    engine.addService<FrameRateControl>(target).apply(FrameRateSettings::read(PreferenceStore::current()));
    events_ = &input.addSource<SdlInputSource>(window_->sdlWindow());
    // Going to the background or minimising the window pauses the application; coming back resumes it.
    events_->setEventObserver([&engine](const SDL_Event& e) {
        // The test is for presence, not value: an empty optional means the event does not concern
        // pausing, while a held false still has to be reported as a resume.
        if (std::optional<bool> paused = ApplicationLifecycle::pauseFromSdlEvent(e))
            ApplicationLifecycle::reportPause(engine, *paused);
    });
    auto installed = Renderer::install(engine, window_.get());
    if (!installed) {
        // The failure is logged rather than returned; renderer_ stays null, so drawing() tells the
        // caller.
        Log::error("strikeops: the renderer could not start: ", installed.error);
        return;
    }
    renderer_ = installed.value;
}

bool SdlGameWindow::setFrameRateCap(int framesPerSecond) { return window_->setFrameRateCap(framesPerSecond); }

bool SdlGameWindow::setVsync(bool on) { return window_->setVsync(on); }

int SdlGameWindow::frameRateCap() const { return window_->frameRateCap(); }

bool SdlGameWindow::vsync() const { return window_->vsync(); }

bool SdlGameWindow::closeRequested() const { return events_ && events_->quitRequested(); }

std::string SdlGameWindow::saveScreenshot(const std::string& path) {
    if (!renderer_) return "no renderer";
    RenderStatus status = renderer_->saveScreenshot(path);
    // An empty string means the screenshot was saved.
    return status ? std::string() : status.error;
}

} // namespace strike
