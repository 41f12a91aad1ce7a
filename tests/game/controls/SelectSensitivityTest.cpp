// SelectSensitivity: the slider starts at the stored "Sensitivity" (0.5 when absent, its own
// range deciding where it lands) and every change of the slider is stored.

#include "gameplay/SelectSensitivity.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace strike::test {
namespace {

// Puts a Slider and the SelectSensitivity bound to it on one object, over an in-memory preference
// store that the test can fill first and read back later. The profile callback runs before the
// components exist, and the stored value reaches the slider only when the first tick starts the
// component. From then on, changes flow the other way, from slider to store. The store is declared
// before the engine, so it is destroyed after it and outlives the components that use it.
struct SliderRig {
    QuietLog quiet;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore{store.get()};
    Engine engine;
    Slider* slider = nullptr;
    SelectSensitivity* select = nullptr;

    SliderRig(const std::function<void(PreferenceStore&)>& profile, float minValue, float maxValue) {
        if (profile) profile(*store);
        GameObject& o = engine.scene().createObject("Sensitivity Slider");
        slider = &o.addComponent<Slider>();
        slider->setMinValue(minValue);
        slider->setMaxValue(maxValue);
        select = &o.addComponent<SelectSensitivity>(slider);
    }
};

TEST(SelectSensitivity, SliderStartsAtTheStoredValueAndStoresEveryChange) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> profile;
        float minValue, maxValue;
        float startsAt;
        float stored; // after the start
    };
    const Case cases[] = {
        {"absent: the moved slider stores its value", nullptr, 0.f, 1.f, 0.5f, 0.5f},
        {"stored", [](PreferenceStore& p) { p.setFloat("Sensitivity", 0.8f); }, 0.f, 1.f, 0.8f, 0.8f},
        // The slider already sits at its lowest value: it does not move, so nothing is stored.
        {"below the slider's range", [](PreferenceStore& p) { p.setFloat("Sensitivity", 0.05f); }, 0.2f, 1.f,
         0.2f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SliderRig rig(c.profile, c.minValue, c.maxValue);
        // The component starts in this tick. With nothing stored it moves the slider to 0.5, and
        // that move is itself a change, so 0.5 is written to the store.
        tickFrames(rig.engine);
        EXPECT_FLOAT_EQ(rig.slider->value(), c.startsAt);
        // The -1 fallback lies outside the slider's range, so a missing key cannot pass for a
        // stored value.
        EXPECT_FLOAT_EQ(rig.store->getFloat("Sensitivity", -1.f), c.stored);
        rig.slider->setValue(0.3f); // the player moves it
        EXPECT_FLOAT_EQ(rig.store->getFloat("Sensitivity", -1.f), 0.3f);
        rig.slider->setValue(0.95f);
        EXPECT_FLOAT_EQ(rig.store->getFloat("Sensitivity", -1.f), 0.95f);
    }
}

TEST(SelectSensitivity, WithoutASliderItSaysSoAndADestroyedOneStopsStoring) {
    SliderRig rig(nullptr, 0.f, 1.f);
    GameObject& lone = rig.engine.scene().createObject("Lone");
    lone.addComponent<SelectSensitivity>();
    // Cleared before the first tick, so the message found below can only come from the start that
    // this tick runs.
    Log::clear();
    tickFrames(rig.engine);
    EXPECT_TRUE(Log::contains("SelectSensitivity::start: 'Lone' has no sensitivityslider set"));

    // Only the component goes; the slider lives on and can still change. The tick lets the removal
    // finish before the slider moves.
    rig.engine.scene().destroy(*rig.select);
    tickFrames(rig.engine);
    rig.slider->setValue(0.7f);
    // Still the 0.5 stored at the start: the move to 0.7 no longer reaches the store, so the
    // slider keeps no working link to the destroyed component.
    EXPECT_FLOAT_EQ(rig.store->getFloat("Sensitivity", -1.f), 0.5f);
}

} // namespace
} // namespace strike::test
