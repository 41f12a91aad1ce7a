#pragma once
// A small menu for tests, built in code: an engine with scripted input, an event system and an
// in-memory profile; a canvas that is the UI root, with the screens a case asks for (each a
// full-screen panel with a canvas group, its navigation buttons and a back button), the popup
// with its named parts, and the popup backdrop. Only the first screen starts visible, as the
// menu scene starts. The root is activated last, so every component wakes fully wired.

#include "menu/FadeInOut.h"
#include "menu/UIElementAnimationController.h"
#include "menu/UIManager.h"
#include "menu/UIPopup.h"
#include "menu/UIScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace strike::test {

inline constexpr float kMenuDt = kFixedStep;

struct ScreenSetup {
    UIScreenType type;
    std::vector<std::pair<std::string, UIScreenType>> navigation; // button name, target
    bool backButton = true;
};

// The path into a mission: main menu → level selection → weapon selection.
inline std::vector<ScreenSetup> missionPath() {
    return {{UIScreenType::MainMenu, {{"Play", UIScreenType::LevelSelection}}, false},
            {UIScreenType::LevelSelection, {{"Next", UIScreenType::WeaponSelection}}, true},
            {UIScreenType::WeaponSelection, {}, true}};
}

struct MenuRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    Input& input;
    ScriptedInputSource& script;
    GameObject& root;
    UIManager* manager = nullptr;
    std::map<std::string, Button*> buttons; // "<screen>/<button>", "<screen>/Back", "Popup/Button1"...
    GameObject* backdrop = nullptr;

    explicit MenuRig(const std::vector<ScreenSetup>& screens, bool withPopup = true)
        : input(engine.addService<Input>()), script(input.addSource<ScriptedInputSource>()),
          root(engine.scene().createObject("UIRoot")) {
        engine.scene().addService<EventSystem>(engine);
        root.setActive(false);
        root.addComponent<Canvas>();
        bool first = true;
        for (const ScreenSetup& setup : screens) {
            addScreen(setup, first);
            first = false;
        }
        if (withPopup) addPopup();
        GameObject& dim = panel(root.transform(), "Fade");
        dim.addComponent<CanvasGroup>().setAlpha(0.f);
        dim.addComponent<FadeInOut>();
        backdrop = &dim;
        manager = &root.addComponent<UIManager>();
        manager->fade = dim.getComponent<FadeInOut>();
    }

    // Wakes the menu (call after setting the manager's fields).
    void start() {
        root.setActive(true);
        tick();
    }

    void tick(int frames = 1) { tickFrames(engine, frames); }
    // Enough frames for any fade to end (smooth-damp of 0.15 s ends well within a second).
    void settle() { tick(90); }

    // A tap on a button through the event system: press this frame, release the next.
    void tap(const std::string& name) {
        Button* b = buttons.at(name);
        script.tap(0, b->gameObject().getComponent<RectTransform>()->screenRect().center());
        tick(2);
    }

    UIScreen& screen(UIScreenType type) { return *manager->screen(type); }
    float alpha(UIScreenType type) { return screen(type).canvasGroup()->alpha(); }
    UIScreenType active() { return manager->activeScreen()->screenID; }

    GameObject& panel(Transform& parent, std::string name) {
        GameObject& o = engine.scene().createObject(std::move(name), &parent);
        o.addComponent<RectTransform>().stretchToParent();
        return o;
    }
    Button& button(Transform& parent, const std::string& key, std::string name, glm::vec2 at) {
        GameObject& o = engine.scene().createObject(std::move(name), &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0.f, 0.f}, {0.f, 0.f});
        rt.setAnchoredPosition(at);
        rt.setSizeDelta({120.f, 60.f});
        o.addComponent<Image>();
        Button& b = o.addComponent<Button>();
        GameObject& label = panel(o.transform(), "Label");
        label.addComponent<Text>();
        buttons[key] = &b;
        return b;
    }

private:
    void addScreen(const ScreenSetup& setup, bool visible) {
        const std::string name(screenTypeName(setup.type));
        GameObject& o = panel(root.transform(), name);
        o.addComponent<Image>().setColor({0.1f, 0.1f, 0.1f, 1.f});
        CanvasGroup& group = o.addComponent<CanvasGroup>();
        group.setAlpha(visible ? 1.f : 0.f);
        group.setBlocksRaycasts(visible);
        UIScreen& screen = o.addComponent<UIScreen>();
        screen.screenID = setup.type;
        float x = 200.f;
        for (const auto& [buttonName, target] : setup.navigation) {
            screen.ButtonToScreenList.push_back(
                {&button(o.transform(), name + "/" + buttonName, buttonName, {x, 300.f}), target});
            x += 200.f;
        }
        if (setup.backButton)
            screen.backButton = &button(o.transform(), name + "/Back", "Back", {100.f, 650.f});
    }

    void addPopup() {
        GameObject& popup = engine.scene().createObject("Popup", &root.transform());
        auto& rt = popup.addComponent<RectTransform>();
        rt.setSizeDelta({600.f, 400.f});
        popup.transform().setLocalScale(glm::vec3(0.f));
        popup.addComponent<Image>();
        popup.addComponent<CanvasGroup>().setAlpha(0.f);
        popup.addComponent<UIElementAnimationController>().setEnabled(false);
        popup.addComponent<UIPopup>();
        panel(popup.transform(), "Title").addComponent<Text>();
        panel(popup.transform(), "Description").addComponent<Text>();
        GameObject& row = panel(popup.transform(), "Buttons");
        button(row.transform(), "Popup/Button1", "Button1", {100.f, 50.f});
        button(row.transform(), "Popup/Button2", "Button2", {350.f, 50.f});
    }
};

} // namespace strike::test
