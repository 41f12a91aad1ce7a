#pragma once
// A gameplay HUD built by the real builder in the engine's live test scene, with Input fed by a
// ScriptedInputSource (the HUD builder adds the EventSystem), an in-memory profile, a scene
// manager that knows "MainMenu" and "GamePlay", and every mission/input callback recording its
// name into `calls`. At 1280x720 one canvas unit is one screen pixel.

#include "gameplay/UIController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "profile/HudHandedness.h"
#include "scenes/hud/HudBuilder.h"
#include "tests/game/hud/RecordingActions.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace strike::test {

constexpr float kDt = kFixedStep;

struct HudRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    std::vector<std::string> calls; // outlives the engine: a held button reports its release at teardown
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    SceneManager& scenes;
    HudControls controls;
    UIController& ui;

    // `profile` runs on the fresh profile before the HUD is built (and wakes).
    explicit HudRig(const std::function<void(PreferenceStore&)>& profile = nullptr,
                    glm::vec2 screen = {1280.f, 720.f})
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          scenes(engine.addService<SceneManager>(engine)), controls(build(profile, screen)),
          ui(*controls.ui) {}

    ~HudRig() { AudioListener::setVolume(1.f); }

    void tick(int frames = 1) { tickFrames(engine, frames); }

    // A widget under the HUD canvas by path, shown or not ("HUD/FireButton").
    GameObject& widget(const std::string& path) const {
        Transform* t = ui.transform().find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }

    static glm::vec2 centre(const GameObject& object) {
        Rect r = object.getComponent<RectTransform>()->screenRect();
        return r.min + r.size * 0.5f;
    }
    void click(const GameObject& object) {
        script.tap(0, centre(object));
        tick(2);
    }

private:
    HudControls build(const std::function<void(PreferenceStore&)>& profile, glm::vec2 screen) {
        if (profile) profile(*store);
        input.setScreenSize(screen);
        scenes.registerScene(1, "MainMenu", [](SceneLoader&) {});
        scenes.registerScene(2, "GamePlay", [](SceneLoader&) {});
        HudBuildOptions options;
        options.actions = recordingActions();
        options.leftHanded = HudHandedness::leftHanded(*store);
        options.layout = HudLayout::read(*store);
        return buildHudControls(engine.scene(), options);
    }

    HudActions recordingActions() { return recordingHudActions(calls); }
};

} // namespace strike::test
