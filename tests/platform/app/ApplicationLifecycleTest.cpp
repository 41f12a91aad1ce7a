// ApplicationLifecycle: which SDL events pause and resume, who hears of a pause, and the profile
// committed before anyone does.

#include "platform/app/ApplicationLifecycle.h"

#include "platform/app/ApplicationPauseHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace strike::test {
namespace {

TEST(ApplicationLifecycle, BackgroundAndMinimiseEventsPauseForegroundAndRestoreResume) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        // True asks for a pause, false for a resume, and an empty optional means the event has no
        // bearing on either.
        std::optional<bool> paused;
    };
    const Case cases[] = {
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
        {SDL_APP_WILLENTERFOREGROUND, 0, std::nullopt},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED, false},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt},
        {SDL_KEYDOWN, 0, std::nullopt},
    };
    // The foreground pair differs on purpose: only the "did enter" event resumes. A maximised
    // window counts as visible again, just like a restored one, while losing focus changes
    // nothing.
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        // SDL_Event is a union whose members all begin with the type, so writing the window event
        // leaves the type set above intact.
        e.window.event = c.windowEvent;
        EXPECT_EQ(ApplicationLifecycle::pauseFromSdlEvent(e), c.paused)
            << "event " << c.type << "/" << int(c.windowEvent);
    }
}

// Writes its name and the change to a log shared by several recorders, so the order across objects
// can be checked. The log is borrowed and has to outlive the component.
class PauseRecorder : public Component, public IApplicationPauseHandler {
public:
    PauseRecorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void onApplicationPause(bool paused) override {
        log_->push_back(name_ + (paused ? " paused" : " resumed"));
    }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

TEST(ApplicationLifecycle, APauseCommitsTheProfileThenReachesEveryActiveHandlerOnceAChange) {
    Log::setEcho(false);
    // The paused flag is static and would otherwise carry over from whatever ran earlier in the
    // same process.
    ApplicationLifecycle::reset();
    auto store = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(store.get());
    std::vector<std::string> log;
    // Starts as true, so finding it false later proves both that the handler ran and that the
    // store had been committed by then.
    bool dirtyWhenHeard = true;
    Engine engine;
    engine.scene().createObject("Menu").addComponent<PauseRecorder>("menu", &log);
    // Lives in the persistent scene, which a pause must reach as well; the expected log places it
    // after the active scene.
    engine.persistentScene().createObject("Kept").addComponent<PauseRecorder>("kept", &log);
    // This recorder and the one on the hidden object must stay silent, one through its own enabled
    // flag and the other through its inactive object.
    engine.scene().createObject("Off").addComponent<PauseRecorder>("disabled", &log).setEnabled(false);
    GameObject& hidden = engine.scene().createObject("Hidden");
    hidden.addComponent<PauseRecorder>("inactive", &log);
    hidden.setActive(false);
    struct SeesTheStore : public Component, public IApplicationPauseHandler {
        bool* dirty = nullptr;
        void onApplicationPause(bool) override { *dirty = PreferenceStore::current().dirty(); }
    };
    engine.scene().createObject("Saver").addComponent<SeesTheStore>().dirty = &dirtyWhenHeard;

    // Leaves an uncommitted change in the store, so the commit on pause has something to do.
    store->setInt("dollars", 700);
    EXPECT_TRUE(ApplicationLifecycle::reportPause(engine, true));
    EXPECT_FALSE(dirtyWhenHeard) << "the profile is committed before any handler runs";
    EXPECT_FALSE(ApplicationLifecycle::reportPause(engine, true)) << "a second pause is no change";
    EXPECT_TRUE(ApplicationLifecycle::paused());
    EXPECT_TRUE(ApplicationLifecycle::reportPause(engine, false));
    // One line per handler and change: the repeated pause adds nothing, and neither silent
    // recorder appears.
    EXPECT_EQ(log, (std::vector<std::string>{"menu paused", "kept paused", "menu resumed", "kept resumed"}));
    // The static pointer must not go on naming a store that is destroyed at the end of this test.
    PreferenceStore::setCurrent(nullptr);
}

} // namespace
} // namespace strike::test
