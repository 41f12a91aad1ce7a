/*
 * Keeps a slider and the stored sensitivity in step: the stored value goes to the slider once at
 * start, and slider changes go back to the store until this component is destroyed.
 */
#include "gameplay/SelectSensitivity.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Slider.h"

namespace strike {

void SelectSensitivity::start() {
    Slider* slider = sensitivityslider.get();
    if (!slider) {
        Log::error("SelectSensitivity::start: '", gameObject().name(), "' has no sensitivityslider set");
        return;
    }
    Ref<SelectSensitivity> self(this);
    listener_ = slider->onValueChanged().addListener([self](float) {
        if (SelectSensitivity* s = self.get()) s->OnSensitivityValueChanged();
    });
    // Remembers the slider that was actually hooked, so the listener is removed from it even if
    // the public reference changes later.
    bound_ = slider;
    slider->setValue(PreferenceStore::current().getFloat("Sensitivity", kDefaultSensitivity));
}

void SelectSensitivity::OnSensitivityValueChanged() {
    if (const Slider* slider = sensitivityslider.get())
        PreferenceStore::current().setFloat("Sensitivity", slider->value());
}

void SelectSensitivity::onDestroy() {
    if (Slider* slider = bound_.get()) slider->onValueChanged().removeListener(listener_);
}

} // namespace strike
