#pragma once
// SdlGameWindow: the desktop window, drawn with the GL renderer, its events read through SDL. It
// registers the engine's FrameRateControl over its window, so the settings screen's frame-rate
// choices take effect at once.

#include "app/GameWindow.h"
#include "platform/app/FrameRateControl.h"

#include <memory>
#include <string>

namespace strike {

class Renderer;
class SdlInputSource;
class Window;

class SdlGameWindow final : public GameWindow, private FrameRateControl::Target {
public:
    // Opens a window of `width` x `height` screen units; null with the reason in `error` when
    // there is no display.
    static std::unique_ptr<GameWindow> open(std::string& error, int width, int height);

    explicit SdlGameWindow(std::unique_ptr<Window> window);
    ~SdlGameWindow() override;

    void attach(Engine& engine, Input& input) override;
    bool drawing() const override { return renderer_ != nullptr; }
    bool closeRequested() const override;
    std::string saveScreenshot(const std::string& path) override;

private:
    bool setFrameRateCap(int framesPerSecond) override;
    bool setVsync(bool on) override;
    int frameRateCap() const override;
    bool vsync() const override;

    std::unique_ptr<Window> window_;
    Renderer* renderer_ = nullptr;     // an engine service, gone with the engine
    SdlInputSource* events_ = nullptr; // owned by the engine's input
};

} // namespace strike
