#pragma once
// MobleInputController: the touch controls of a mission. Every frame it copies the on-screen
// movement joystick into the kit input (move X/Y × 2, sprint past ±0.9 forward or back) and turns
// the free finger (the last touch that is not over a widget) into look X/Y. It also holds the
// handlers of the walk, run, zoom and grenade buttons; the mission controller calls some of them
// too. One per mission scene; the mission controller reaches the kit input through `input`.
//
// The joystick has the last word while it is pushed. While it rests, the walk and run buttons
// (and the run decay after the run button lets go) keep the values they wrote, so those buttons
// move the player; the next push of the joystick takes over again.
//
// Look units: look X/Y are kit look input per frame (the kit look multiplies them by its own
// sensitivity and the time scale); 0.08 per pixel of per-frame finger movement × `sensitivity`.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <glm/vec2.hpp>

namespace strike {

class KitInput;
class TouchJoystick;
struct Touch;

class MobleInputController : public Behaviour {
public:
    MobleInputController() = default;
    MobleInputController(const MobleInputController& other) = default;

    // Joystick push along an axis beyond which the player sprints (strictly greater).
    static constexpr float kSprintAxis = 0.9f;
    // Per-frame finger movement (pixels) at or below which an axis gives no look.
    static constexpr float kLookDeadZone = 0.1f;
    // Look input per pixel of per-frame finger movement, before `sensitivity`.
    static constexpr float kLookPerPixel = 0.08f;
    // Move Y lost per second after the run button lets go (1 to 0 in 0.2 s).
    static constexpr float kRunDecayRate = 5.f;
    // Seconds the next-grenade press stays on.
    static constexpr float kNextGrenadePulse = 0.1f;
    // Touch-look factor limits and the value of an absent "Sensitivity".
    static constexpr float kMinSensitivity = 0.2f, kMaxSensitivity = 1.f, kDefaultSensitivity = 0.5f;

    // --- scene references ---
    Ref<KitInput> input;       // the player's kit input
    Ref<TouchJoystick> walker; // the movement joystick

    // Touch-look factor, read from "Sensitivity" before the first frame, in [0.2, 1].
    float sensitivity = 1.f;

    // --- operations ---
    void updateSensitivity();
    void zoomBtnOnClick();
    void walkBtnPreseed();
    void walkBtnUnPressed();
    void runBtnPressed();
    void runBtnUnPressed();
    void selectGrenade();
    void deselectGrenade();
    void selectNextGrenade();
    void disableSelectGrenade();
    // The touch's movement since it last changed, as movement per frame: position delta × frame
    // time / the touch's delta time (× 1 when that factor is not finite, e.g. a delta time of 0).
    glm::vec2 fixedTouchDelta(const Touch& touch) const;
    // Look X/Y for a per-frame finger movement `d`: 0.08 × `touchSensitivity` per pixel on each
    // axis whose movement is above the 0.1 dead zone, else 0.
    static glm::vec2 lookFromDelta(glm::vec2 d, float touchSensitivity);

    // The run decay: move Y eases to 0 at kRunDecayRate per second, then ends. Ends early when
    // the joystick, the walk button or the run button takes over.
    Routine decreaseRunInput();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void followJoystick(KitInput& in);
    void touchLook(KitInput& in);
    bool joystickPushed() const;
    bool overUi(int fingerId) const;
    KitInput* kitInput() const;

    bool walkHeld_ = false;
    bool runHeld_ = false;
    bool decaying_ = false;
    bool warnedNoInput_ = false;
};

} // namespace strike
