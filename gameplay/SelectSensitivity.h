#pragma once
// SelectSensitivity: binds a slider to the stored look sensitivity ("Sensitivity", a float slider
// value, 0.5 when absent). Before the first frame it listens to the slider and sets the slider to
// the stored value; as that is a change of the slider like any other (when it moves the slider),
// the value the slider lands on within its own range is stored. From then on every change of the
// slider is stored. The touch look reads the stored value at
// the next mission start (MobleInputController::updateSensitivity).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace strike {

class Slider;

class SelectSensitivity : public Component {
public:
    SelectSensitivity() = default;
    explicit SelectSensitivity(Slider* slider) : sensitivityslider(slider) {}
    // A copy binds its own slider when it starts.
    SelectSensitivity(const SelectSensitivity& other)
        : Component(other), sensitivityslider(other.sensitivityslider) {}

    static constexpr float kDefaultSensitivity = 0.5f;

    Ref<Slider> sensitivityslider; // scene reference

    // The slider's value-changed handler: stores the slider's value under "Sensitivity".
    void OnSensitivityValueChanged();

protected:
    void start() override;
    void onDestroy() override;

private:
    Ref<Slider> bound_;
    int listener_ = 0;
};

} // namespace strike
