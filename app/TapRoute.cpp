/*
 * Turns a list of object paths into timed finger taps. installFromEnvironment parses the list and
 * registers the service with its own input source; the engine's phase calls then drive onPhase,
 * which looks each path up in the scene current at that moment. Progress lives in next_ alone.
 */
#include "app/TapRoute.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/RectTransform.h"

#include <cstdlib>

namespace strike {

TapRoute::TapRoute(ScriptedInputSource& finger, std::vector<std::string> paths)
    : finger_(&finger), paths_(std::move(paths)) {}

std::vector<std::string> TapRoute::parse(std::string_view route) {
    std::vector<std::string> paths;
    while (!route.empty()) {
        const std::size_t end = route.find(';');
        const std::string_view part = route.substr(0, end);
        if (!part.empty()) paths.emplace_back(part);
        // Without this break npos + 1 would wrap to 0, nothing would be removed and the last part
        // would be added forever.
        if (end == std::string_view::npos) break;
        route.remove_prefix(end + 1);
    }
    return paths;
}

void TapRoute::installFromEnvironment(Engine& engine, Input& input) {
    const char* route = std::getenv(kEnvironmentVariable);
    if (!route || !*route) return;
    std::vector<std::string> paths = parse(route);
    if (paths.empty()) return;
    Log::info("TapRoute: ", paths.size(), " tap(s) from ", kEnvironmentVariable);
    engine.addService<TapRoute>(input.addSource<ScriptedInputSource>(), std::move(paths));
}

void TapRoute::onPhase(FramePhase phase, Engine& engine) {
    if (phase != FramePhase::EndOfFrame || next_ >= paths_.size()) return;
    // The third path (next_ = 2) is due at 0.5 + 1.0 * 2 = 2.5 s; the margin absorbs clock
    // rounding.
    if (engine.clock().time() + 1e-6 < kFirstTapAt + kTapInterval * static_cast<double>(next_)) return;
    // Advancing before the lookup means a missing target uses up its turn and is not retried.
    const std::string& path = paths_[next_++];
    const GameObject* target = engine.scene().find(path);
    const RectTransform* rect = target ? target->getComponent<RectTransform>() : nullptr;
    if (!rect || !target->activeInHierarchy()) {
        Log::warning("TapRoute: no active UI object at '", path, "' in scene '", engine.scene().name(),
                     "'; skipped");
        return;
    }
    Log::info("TapRoute: tapping '", path, "'");
    finger_->tap(0, rect->screenRect().center());
}

} // namespace strike
