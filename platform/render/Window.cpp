/*
 * Opens an SDL window with its GL context and handles fullscreen, vsync and frame pacing around
 * it. create() runs in a fixed order: video subsystem, context attributes, window, context,
 * version check, then pacing and the event watch. The destructor undoes this in reverse and copes
 * with a partly built window, which the later failure paths rely on. In use, the event watch only
 * records an F11 press, and present() swaps, applies the toggle and waits for the next frame slot.
 */
#include "platform/render/Window.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <string_view>

namespace strike {

namespace {

// Sets the attributes of the context every window of the game gets: GL 3.3 core, double buffer,
// 24-bit depth, 8-bit alpha so screenshots read back cleanly.
void requestContext() {
    // SDL reads these attributes when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

} // namespace

RenderResult<std::unique_ptr<Window>> Window::create(const WindowSettings& settings) {
    using Result = RenderResult<std::unique_ptr<Window>>;
    if (settings.width <= 0 || settings.height <= 0)
        return Result::failure("Window::create: size " + std::to_string(settings.width) + "x" +
                               std::to_string(settings.height) + " is not positive");
    // SDL counts subsystem starts, so each successful start here needs exactly one matching quit,
    // either on a failure path or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Result::failure(std::string("Window::create: SDL video does not start: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!settings.allowOffscreen && driver && std::string_view(driver) == "offscreen") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result::failure("Window::create: no display (SDL's video driver is 'offscreen')");
    }
    requestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
    // The destructor quits the subsystem only when window_ is set, so this path has to do it
    // itself.
    if (!w->window_) {
        std::string error = std::string("Window::create: no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result::failure(error);
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    // From here on window_ is set, so returning lets the destructor destroy the window and quit
    // video. The error text is built before that cleanup runs.
    if (!w->context_)
        return Result::failure(std::string("Window::create: no OpenGL 3.3 core context: ") + SDL_GetError());
    // The query needs a current context, which SDL_GL_CreateContext has just provided. Version 3.3
    // is reported as 33.
    if (epoxy_gl_version() < 33)
        return Result::failure("Window::create: OpenGL " + std::to_string(epoxy_gl_version()) +
                               " is below the 3.3 the renderer needs");
    w->setVsync(settings.vsync);
    // An unsupported cap, such as 45, is logged and replaced by 60 rather than failing the
    // creation.
    if (!w->setFrameRateCap(settings.frameRateCap)) w->setFrameRateCap(60);
    // The watch keeps a raw pointer. Moving the unique_ptr out to the caller does not change the
    // object's address, so the pointer stays valid until the destructor removes the watch.
    SDL_AddEventWatch(&Window::watchEvent, w.get());
    Log::info("Window::create: ", settings.width, "x", settings.height, ", ",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", GL ",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return Result::success(std::move(w));
}

Window::~Window() {
    // Removed first so that no event can reach a half-destroyed window; the context goes before
    // the window it was made for.
    if (window_) SDL_DelEventWatch(&Window::watchEvent, this);
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// The desktop flag contains the plain fullscreen bit, so the test is true for either kind of
// fullscreen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool fullscreen) {
    // Desktop fullscreen covers the screen at its current resolution instead of switching the
    // display mode.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning("Window::setFullscreen: ", SDL_GetError());
}

bool Window::setFrameRateCap(int framesPerSecond) {
    // A refused value leaves the previous cap in force.
    if (framesPerSecond != 0 && framesPerSecond != 30 && framesPerSecond != 60 && framesPerSecond != 120) {
        Log::warning("Window::setFrameRateCap: ", framesPerSecond, " fps refused; expected 30, 60, 120 or 0");
        return false;
    }
    pacer_.setCap(framesPerSecond);
    return true;
}

bool Window::setVsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        vsync_ = false;
        return true;
    }
    // SDL returns 0 on success, so vsync_ records what the driver accepted, not what was asked
    // for.
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) Log::info("Window::setVsync: vsync unavailable (", SDL_GetError(), "); pacing by the cap");
    return vsync_;
}

// SDL's performance counter; a sleep hands the bulk of the wait to the system and spins out the
// last part of a millisecond.
FrameTimer Window::sdlTimer() {
    FrameTimer timer;
    timer.now = [] { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); };
    timer.sleep = [now = timer.now](double seconds) {
        const double until = now() + seconds;
        // The cast drops the fraction: for 0.0165 s SDL_Delay gets 16 ms and the loop below spins
        // for the remaining 0.5 ms, or less if the delay overslept. Waits under 1 ms only spin.
        if (const auto ms = Uint32(seconds * 1000.0); ms > 0) SDL_Delay(ms);
        while (now() < until) {
        }
    };
    return timer;
}

bool Window::makeCurrent() { return SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0; }

// SDL calls this as events are added to its queue, whoever drains them later. It only sets a flag,
// leaving the mode change to present(); key repeats are ignored so that holding F11 toggles once.
// SDL ignores a watch's return value.
int Window::watchEvent(void* self, SDL_Event* event) {
    auto* window = static_cast<Window*>(self);
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F11 && !event->key.repeat)
        window->toggleRequested_ = true;
    return 0;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // The toggle comes after the swap, so the finished frame is shown before the window changes
    // size.
    if (toggleRequested_) {
        toggleRequested_ = false;
        toggleFullscreen();
    }
    pacer_.waitForSlot();
}

bool Window::pumpEvents() {
    bool running = true;
    SDL_Event event;
    // Keeps draining after a quit event so the queue ends up empty. Other events are discarded,
    // though F11 still works through the watch.
    while (SDL_PollEvent(&event))
        if (event.type == SDL_QUIT) running = false;
    return running;
}

} // namespace strike
