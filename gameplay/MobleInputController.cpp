#include "gameplay/MobleInputController.h"

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"
#include "platform/kit/KitInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/touch/TouchJoystick.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace strike {

namespace {
constexpr const char* kRunDecay = "decreaseRunInput";
constexpr const char* kDisableSelectGrenade = "disableSelectGrenade";
} // namespace

void MobleInputController::awake() {
    // By name, for scene events and the timed clearing of the next-grenade press.
    defineOperation("updateSensitivity", &MobleInputController::updateSensitivity);
    defineOperation("zoomBtnOnClick", &MobleInputController::zoomBtnOnClick);
    defineOperation("walkBtnPreseed", &MobleInputController::walkBtnPreseed);
    defineOperation("walkBtnUnPressed", &MobleInputController::walkBtnUnPressed);
    defineOperation("runBtnPressed", &MobleInputController::runBtnPressed);
    defineOperation("runBtnUnPressed", &MobleInputController::runBtnUnPressed);
    defineOperation("selectGrenade", &MobleInputController::selectGrenade);
    defineOperation("deselectGrenade", &MobleInputController::deselectGrenade);
    defineOperation("selectNextGrenade", &MobleInputController::selectNextGrenade);
    defineOperation(kDisableSelectGrenade, &MobleInputController::disableSelectGrenade);
}

void MobleInputController::start() {
    // Empty scene references fall back to the scene's one of each.
    if (!input) input = scene().findObjectOfType<KitInput>();
    if (!walker) walker = scene().findObjectOfType<TouchJoystick>();
    if (!walker)
        Log::warning("MobleInputController::start: '", gameObject().name(),
                     "' has no movement joystick; move X/Y stay 0 unless a button sets them");
    updateSensitivity();
}

KitInput* MobleInputController::kitInput() const { return input.get(); }

void MobleInputController::updateSensitivity() {
    const float stored = PreferenceStore::current().getFloat("Sensitivity", kDefaultSensitivity);
    sensitivity =
        std::isnan(stored) ? kDefaultSensitivity : std::clamp(stored, kMinSensitivity, kMaxSensitivity);
}

void MobleInputController::update() {
    // A kit input made after this controller started is picked up when it appears.
    if (!input) input = scene().findObjectOfType<KitInput>();
    KitInput* in = kitInput();
    if (!in) {
        if (!warnedNoInput_)
            Log::error("MobleInputController::update: '", gameObject().name(),
                       "' has no KitInput to write (set `input`); touch controls are off");
        warnedNoInput_ = true;
        return;
    }
    followJoystick(*in);
    touchLook(*in);
}

bool MobleInputController::joystickPushed() const {
    const TouchJoystick* stick = walker.get();
    return stick && stick->axes() != glm::vec2(0.f);
}

void MobleInputController::followJoystick(KitInput& in) {
    const bool decaying = isRoutineRunning(kRunDecay);
    if (joystickPushed() || !(walkHeld_ || runHeld_ || decaying)) {
        const glm::vec2 axes = walker ? walker->axes() : glm::vec2(0.f);
        in.moveX = axes.x * 2.f;
        in.moveY = axes.y * 2.f;
        in.sprintHold = axes.y > kSprintAxis || axes.y < -kSprintAxis;
        return;
    }
    // The joystick rests: a held walk or run button walks forward, the run decay eases out.
    in.moveX = 0.f;
    if (walkHeld_ || runHeld_) {
        in.moveY = 1.f;
        in.sprintHold = runHeld_;
    }
}

bool MobleInputController::overUi(int fingerId) const {
    const EventSystem* events = EventSystem::find(engine());
    return events && events->isPointerOverUI(fingerId);
}

void MobleInputController::touchLook(KitInput& in) {
    const Input* devices = Input::find(engine());
    if (!devices || devices->touchCount() == 0) return;
    // The last touch that is not over a widget; the first touch when every one is.
    const Touch* chosen = &devices->touches().front();
    for (const Touch& t : devices->touches())
        if (!overUi(t.fingerId)) chosen = &t;

    switch (chosen->phase) {
    case TouchPhase::Moved: {
        if (overUi(chosen->fingerId)) return;
        const glm::vec2 look = lookFromDelta(fixedTouchDelta(*chosen), sensitivity);
        in.lookX = look.x;
        in.lookY = look.y;
        return;
    }
    // A cancelled finger is gone as surely as a lifted one: its last movement must not keep
    // turning the view.
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        in.lookX = 0.f;
        in.lookY = 0.f;
        return;
    default: // began, stationary: the look values stay
        return;
    }
}

glm::vec2 MobleInputController::fixedTouchDelta(const Touch& touch) const {
    float factor = time().deltaTime() / touch.deltaTime;
    if (!std::isfinite(factor)) factor = 1.f;
    return touch.deltaPosition * factor;
}

glm::vec2 MobleInputController::lookFromDelta(glm::vec2 d, float touchSensitivity) {
    auto axis = [&](float v) {
        return std::fabs(v) > kLookDeadZone ? v * kLookPerPixel * touchSensitivity : 0.f;
    };
    return {axis(d.x), axis(d.y)};
}

void MobleInputController::onDisable() {
    if (KitInput* in = kitInput()) {
        in->lookX = 0.f;
        in->lookY = 0.f;
    }
}

// --- button handlers ---

void MobleInputController::zoomBtnOnClick() {
    if (KitInput* in = kitInput()) in->zoomHold = !in->zoomHold;
}

void MobleInputController::walkBtnPreseed() {
    walkHeld_ = true;
    if (KitInput* in = kitInput()) in->moveY = 1.f;
}

void MobleInputController::walkBtnUnPressed() {
    walkHeld_ = false;
    if (KitInput* in = kitInput()) in->moveY = 0.f;
}

void MobleInputController::runBtnPressed() {
    runHeld_ = true;
    stopRoutines(kRunDecay);
    if (KitInput* in = kitInput()) {
        in->sprintHold = true;
        in->moveY = 1.f;
    }
}

void MobleInputController::runBtnUnPressed() {
    runHeld_ = false;
    if (KitInput* in = kitInput()) in->sprintHold = false;
    stopRoutines(kRunDecay);
    // Routines only run on an active object; a controller switched off has nothing to ease.
    if (isActiveAndEnabled()) startRoutine(kRunDecay, decreaseRunInput());
}

Routine MobleInputController::decreaseRunInput() {
    for (;;) {
        KitInput* in = kitInput();
        if (!in || in->moveY == 0.f || runHeld_ || walkHeld_ || joystickPushed()) co_return;
        in->moveY = math::moveTowards(in->moveY, 0.f, kRunDecayRate * time().deltaTime());
        co_await nextFrame();
    }
}

void MobleInputController::selectGrenade() {
    if (KitInput* in = kitInput()) in->grenadeHold = true;
}

void MobleInputController::deselectGrenade() {
    if (KitInput* in = kitInput()) in->grenadeHold = false;
}

void MobleInputController::selectNextGrenade() {
    if (KitInput* in = kitInput()) in->selectNextGrenadePress = true;
    // Each press schedules its own clearing, so the first of two quick presses ends the pulse.
    invoke(kDisableSelectGrenade, kNextGrenadePulse);
}

void MobleInputController::disableSelectGrenade() {
    if (KitInput* in = kitInput()) in->selectNextGrenadePress = false;
}

} // namespace strike
