#pragma once
// GameWindow: the window a run plays in, when it has one. The run itself holds no GL and no
// window code: the executable hands it a way to open one, and headless runs and tests go without.

#include <functional>
#include <memory>
#include <string>

namespace strike {

class Engine;
class Input;

class GameWindow {
public:
    virtual ~GameWindow() = default;

    // Once the engine's services exist: feeds the window's events to the input and starts
    // drawing the engine's scenes. A renderer that cannot start is logged; the run goes on.
    virtual void attach(Engine& engine, Input& input) = 0;
    // True when frames are drawn (attach() started the renderer).
    virtual bool drawing() const = 0;
    // True once the player asked to close the window.
    virtual bool closeRequested() const = 0;
    // Saves a PNG of the last drawn frame; empty on success, else why it failed.
    virtual std::string saveScreenshot(const std::string& path) = 0;
};

// Opens the window; null with the reason in `error` when there is no display.
using GameWindowOpener = std::function<std::unique_ptr<GameWindow>(std::string& error)>;

} // namespace strike
