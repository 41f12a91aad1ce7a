#pragma once
// Window: the game's desktop window — SDL2 with an OpenGL 3.3 core context (functions through
// libepoxy), resizable, vsync on when the driver allows, an optional frame-rate cap, F11 toggling
// fullscreen. Creation failure (no display, no GL 3.3) is a value carrying SDL's or GL's message.
// SDL's events are drained by the input source; the window watches them (SDL event watch) for F11
// and applies the toggle on the next present(). Main thread only; one window per process.

#include "platform/core/FramePacer.h"
#include "platform/render/RenderResult.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace strike {

struct WindowSettings {
    std::string title = "Strike Ops";
    int width = 1280; // screen units
    int height = 720;
    // Frames per second present() holds to: 30, 60 or 120; 0 leaves pacing to vsync alone.
    int frameRateCap = 60;
    bool vsync = true;
    bool fullscreen = false;
    // Not shown on screen (tools and tests that only read pixels back).
    bool hidden = false;
    // Without a display SDL falls back to its "offscreen" driver, which renders (through EGL) but
    // shows nothing. The game treats that as "no display" and runs headless; tests and
    // screenshot tools may accept it.
    bool allowOffscreen = false;
};

class Window {
public:
    static RenderResult<std::unique_ptr<Window>> create(const WindowSettings& settings = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return window_; }
    // Drawable size in pixels (what GL renders into), and the window size in screen units
    // (what input and the UI lay out in); they differ on high-density displays.
    glm::ivec2 pixelSize() const;
    glm::ivec2 size() const;

    bool fullscreen() const;
    void setFullscreen(bool fullscreen);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }

    int frameRateCap() const { return pacer_.cap(); }
    // 30, 60, 120 or 0 (uncapped); other values are refused with a log line.
    bool setFrameRateCap(int framesPerSecond);
    bool vsync() const { return vsync_; }
    // Switches waiting for the display's refresh on or off; false (logged) when the driver refuses.
    bool setVsync(bool on);

    // Makes this window's context current on the calling thread.
    bool makeCurrent();
    // Shows the finished frame, applies a pending F11 toggle, then waits out the frame-rate cap.
    void present();
    // Drains SDL's queue for programs that run without an input source; false after SDL_QUIT.
    bool pumpEvents();

private:
    Window() = default;
    static int watchEvent(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    FramePacer pacer_{sdlTimer()};
    bool vsync_ = false;
    bool toggleRequested_ = false;

    static FrameTimer sdlTimer();
};

} // namespace strike
