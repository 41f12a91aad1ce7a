#pragma once
// SdlInputSource: the desktop and phone device backend over SDL2 events. Created only by the
// windowed app (headless runs and tests use ScriptedInputSource); it drains SDL's event queue
// on every poll, so the app sees every event through setEventObserver instead of polling SDL.
//
// Mapping: SDL fingers become touches (normalised coordinates scaled to the window, flipped to a
// bottom-left origin); the left mouse button is a touch too (finger 0 unless a real finger holds
// 0); touch-made mouse events and mouse-made touch events are dropped so nothing counts twice;
// game controllers are opened and closed as they come and go; SDL_QUIT sets quitRequested().

#include "platform/input/InputSource.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace strike {

class SdlInputSource final : public InputSource {
public:
    // `window` gives the starting size; without one the size comes from window events (or
    // setWindowSize).
    explicit SdlInputSource(SDL_Window* window = nullptr);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void poll(RawInput& out) override;

    // Called with every SDL event drained, before it is translated (the renderer and the app
    // lifecycle watch window and background events here).
    void setEventObserver(std::function<void(const SDL_Event&)> observer) { observer_ = std::move(observer); }
    void setWindowSize(glm::vec2 pixels) { windowSize_ = pixels; }
    glm::vec2 windowSize() const { return windowSize_; }
    bool quitRequested() const { return quitRequested_; }

    // The key an SDL key code stands for, or false for keys the game does not use.
    static bool toKey(SDL_Keycode code, Key& out);

private:
    struct FingerSlot {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };
    static constexpr SDL_FingerID kMouseFinger = -1;

    void translate(const SDL_Event& e, RawInput& out);
    void translateFinger(const SDL_Event& e, RawInput& out);
    void translateMouse(const SDL_Event& e, RawInput& out);
    void translateController(const SDL_Event& e, RawInput& out);
    void releaseAllFingers(RawInput& out);
    int acquireFinger(SDL_TouchID device, SDL_FingerID finger);
    int findFinger(SDL_TouchID device, SDL_FingerID finger) const;
    void freeFinger(int id);
    glm::vec2 fromWindow(int x, int y) const { return {float(x), windowSize_.y - float(y)}; }

    SDL_Window* window_;
    glm::vec2 windowSize_{1280.f, 720.f};
    bool sizeReported_ = false;
    bool controllerSystem_ = false;
    bool quitRequested_ = false;
    std::vector<FingerSlot> fingers_;
    std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> controllers_;
    std::function<void(const SDL_Event&)> observer_;
};

} // namespace strike
