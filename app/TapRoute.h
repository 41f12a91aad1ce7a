#pragma once
// TapRoute: a test-only way through the menus, for screenshots of screens past the first. The
// environment variable STRIKEOPS_TAP_ROUTE lists scene object paths separated by ';' (for example
// "UIRoot/MainMenu/btn_Play"); from 0.5 s of game time on, one of them is tapped each second at
// the centre of its rectangle, through the input and event system as a finger would. A path that
// names no active object is logged and skipped. Without the variable nothing is installed.

#include "platform/core/Service.h"

#include <string>
#include <string_view>
#include <vector>

namespace strike {

class Engine;
class Input;
class ScriptedInputSource;

class TapRoute : public Service {
public:
    static constexpr const char* kEnvironmentVariable = "STRIKEOPS_TAP_ROUTE";
    static constexpr double kFirstTapAt = 0.5; // seconds of game time
    static constexpr double kTapInterval = 1.0;

    TapRoute(ScriptedInputSource& finger, std::vector<std::string> paths);

    // Installs a route from the variable, if it is set and not empty.
    static void installFromEnvironment(Engine& engine, Input& input);
    // "a;b;;c" -> {"a", "b", "c"}.
    static std::vector<std::string> parse(std::string_view route);

    void onPhase(FramePhase phase, Engine& engine) override;

private:
    ScriptedInputSource* finger_;
    std::vector<std::string> paths_;
    std::size_t next_ = 0;
};

} // namespace strike
