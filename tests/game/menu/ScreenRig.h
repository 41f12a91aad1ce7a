#pragma once
// Helpers for the menu screens' tests, on top of MenuRig: the shared click sound (the "PlayButton"
// object's source, which GameConfiguration::PlayButtonSound plays) and a drag across a slider.

#include "MenuRig.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Slider.h"
#include "scenes/hud/PlaceholderSprite.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace strike::test {

inline std::shared_ptr<AudioClip> testClip(const char* name) {
    return AudioClip::fromSamples(name, std::vector<std::int16_t>(44100, 1000), 1, 44100);
}

// A screen's object before the menu wakes (the manager registers its screens as it wakes).
inline GameObject& screenObject(MenuRig& rig, UIScreenType type) {
    for (Transform* child : rig.root.transform().children())
        if (child->gameObject().name() == screenTypeName(type)) return child->gameObject();
    throw std::logic_error("screenObject: the rig has no screen " + std::string(screenTypeName(type)));
}

// A small picture of its own, to tell pictures apart.
inline std::shared_ptr<const Sprite> testPicture(const char* name) {
    return hud::placeholderSprite(4, 4, {200, 100, 50, 255}, name);
}

// The click: stop() it before an action, then isPlaying() says whether the action clicked.
inline AudioSource& addClickSound(MenuRig& rig) {
    AudioSource& click = rig.engine.scene().createObject("PlayButton").addComponent<AudioSource>();
    click.setClip(testClip("click"));
    click.setPlayOnAwake(false);
    return click;
}

// Presses `slider` at `fraction` of its track, drags to each further fraction, then lets go.
inline void dragSlider(MenuRig& rig, Slider& slider, std::vector<float> fractions) {
    const Rect track = slider.getComponent<RectTransform>()->screenRect();
    auto at = [&](float f) {
        return glm::vec2(track.min.x + track.size.x * f, track.min.y + track.size.y * 0.5f);
    };
    rig.script.press(0, at(fractions.front()));
    rig.tick();
    for (std::size_t i = 1; i < fractions.size(); ++i) {
        rig.script.moveTo(0, at(fractions[i]));
        rig.tick();
    }
    rig.script.release(0);
    rig.tick();
}

} // namespace strike::test
