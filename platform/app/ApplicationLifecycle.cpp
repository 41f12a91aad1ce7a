/*
 * Turns pause and resume reports into a preference save and a round of calls to pause handlers.
 * pauseFromSdlEvent maps an SDL event to a state, and reportPause compares a state with the one
 * flag kept here and stops there when they match. On a change the order is flag, save, gather,
 * call, so the save is tried before game code runs.
 */
#include "platform/app/ApplicationLifecycle.h"

#include "platform/app/ApplicationPauseHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <SDL.h>
#include <vector>

namespace strike {

namespace {

bool gPaused = false;

void collectHandlers(const Scene& scene, std::vector<Ref<Component>>& out) {
    for (const auto& object : scene.objects()) {
        if (!object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (c->isActiveAndEnabled() && componentCast<IApplicationPauseHandler>(c.get()))
                out.emplace_back(c.get());
    }
}

} // namespace

bool ApplicationLifecycle::reportPause(Engine& engine, bool paused) {
    if (paused == gPaused) return false;
    // Set before the handlers run, so paused() already gives the new state inside them and a
    // repeated report from a handler returns false.
    gPaused = paused;
    Log::info("Application: ", paused ? "paused" : "resumed");
    if (paused && !PreferenceStore::current().flush())
        Log::warning("Application: the profile could not be saved on pause; it is retried later");
    // Gathered first: a handler may create or destroy objects while it runs.
    std::vector<Ref<Component>> handlers;
    collectHandlers(engine.scene(), handlers);
    collectHandlers(engine.persistentScene(), handlers);
    // Each is checked again because an earlier handler may have destroyed or disabled it.
    // Components created during the round are not called.
    for (const Ref<Component>& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled())
            componentCast<IApplicationPauseHandler>(c)->onApplicationPause(paused);
    return true;
}

bool ApplicationLifecycle::paused() { return gPaused; }

void ApplicationLifecycle::reset() { gPaused = false; }

std::optional<bool> ApplicationLifecycle::pauseFromSdlEvent(const SDL_Event& event) {
    switch (event.type) {
    // Both background events give true; the second finds the flag already set and changes nothing.
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        return false;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return true;
        // A window minimised from maximised comes back maximised, without a "restored".
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return false;
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

} // namespace strike
