#pragma once
// The touch controls' fixture: an engine with Input fed by a ScriptedInputSource, an EventSystem
// and a 1280x720 canvas (one canvas unit is one pixel) holding a movement stick (centre
// (200, 200), radius 100), a plain button (900..1100 x 100..220) and a drag-to-aim area
// (700..1200 x 400..700); the rest of the screen is open. A "Player" carries the KitInput, a
// "Controls" object the MobleInputController, the aim area a UI_Aim, and a later "View" the
// KitLook (so the aim area's step runs before the look's in a frame). In-memory profile.

#include "gameplay/MobleInputController.h"
#include "gameplay/UI_Aim.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitLook.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <functional>
#include <memory>
#include <string>

namespace strike::test {

struct TouchRig {
    static constexpr float kDt = kFixedStep;
    static constexpr glm::vec2 kStickCentre{200.f, 200.f};
    static constexpr glm::vec2 kOnButton{1000.f, 160.f};
    static constexpr glm::vec2 kOnAimArea{950.f, 550.f};
    static constexpr glm::vec2 kOpenScreen{500.f, 300.f};

    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    GameObject& canvas;
    TouchJoystick* stick = nullptr;
    GameObject* button = nullptr;
    UI_Aim* aimArea = nullptr;
    KitInput* kit = nullptr;
    MobleInputController* controls = nullptr;
    KitLook* look = nullptr;

    // `profile` runs on the empty profile before anything starts.
    explicit TouchRig(const std::function<void(PreferenceStore&)>& profile = nullptr)
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          canvas(engine.scene().createObject("Canvas")) {
        if (profile) profile(*store);
        engine.scene().addService<EventSystem>(engine);
        canvas.addComponent<Canvas>();

        GameObject& stickObject = box("Stick", {100, 100}, {200, 200});
        stick = &stickObject.addComponent<TouchJoystick>();
        stick->setRadius(100.f);
        button = &box("Button", {900, 100}, {200, 120});
        aimArea = &box("AimArea", {700, 400}, {500, 300}).addComponent<UI_Aim>();

        GameObject& player = engine.scene().createObject("Player");
        kit = &player.addComponent<KitInput>();
        controls = &engine.scene().createObject("Controls").addComponent<MobleInputController>();
        controls->input = kit;
        controls->walker = stick;
        look = &engine.scene().createObject("View").addComponent<KitLook>();
        look->input = kit;
        look->useUiPointer = true;
    }

    void tick(int frames = 1) { tickFrames(engine, frames); }

    // A widget whose rectangle is `size` pixels at `min` (bottom-left), drawn as a raycast target.
    GameObject& box(const std::string& name, glm::vec2 min, glm::vec2 size) {
        GameObject& o = engine.scene().createObject(name, &canvas.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(min);
        rt.setSizeDelta(size);
        o.addComponent<Image>();
        return o;
    }
};

} // namespace strike::test
