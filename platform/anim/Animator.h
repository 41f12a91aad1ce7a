#pragma once
// Animator: runs an AnimatorController for one object. Each update it advances the current
// state by the scaled frame time × state speed × animator speed (a time scale of 0 freezes it),
// then takes the first transition, in declaration order, whose conditions hold (and whose exit
// time has passed). At most one transition per frame; a transition starts its target state at
// normalised time 0. The triggers a transition tests are consumed when it is taken; a trigger no
// transition uses stays set until used or reset.
//
// Unknown parameter or state names, and calls of the wrong type (setInteger on a trigger), are
// logged once per name and otherwise ignored. Copies (prefabs) share the controller and start
// afresh in its default state with default parameters.

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

// Where an animator is, as read by game code.
struct AnimatorStateInfo {
    std::string name;         // "" without a controller
    float normalizedTime = 0; // seconds in state / length; grows past 1 (a loop's pass count)
    float length = 0;         // seconds of the state at speed 1
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

class Animator final : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Replaces the controller and restarts in its default state with default parameters.
    // A controller whose indices are out of range is refused (logged).
    void setController(std::shared_ptr<const AnimatorController> controller);

    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Jumps to the state at the given normalised time (unknown names are logged once).
    void play(std::string_view stateName, float normalizedTime = 0.f);

    // Only layer 0 exists; other layers log once and read as an empty record.
    AnimatorStateInfo currentState(int layer = 0) const;
    // The current state's place in the controller's list (-1 without one) and its normalised
    // time: the per-frame reads of a pose driver, without copying the state's name.
    int currentStateIndex() const { return controller_ ? state_ : -1; }
    float currentNormalizedTime() const {
        return currentStateIndex() < 0 ? 0.f : static_cast<float>(normalizedTime());
    }
    // Multiplies every state's speed. Negative speeds are treated as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed > 0.f ? speed : 0.f; }

    // Advances by `seconds` (already scaled) and evaluates the transitions once; update() calls
    // this with the frame's scaled deltaTime. Tools may call it directly.
    void step(float seconds);

protected:
    void update() override;

private:
    int findParameter(std::string_view name, AnimatorParameterType type, const char* caller) const;
    void warnOnce(const std::string& key, const std::string& message) const;
    // Inline, in Animator.cpp beside step: they run for every transition of every animator
    // each frame.
    inline bool conditionHolds(const AnimatorCondition& c) const;
    inline bool transitionReady(const AnimatorTransition& t) const;
    double normalizedTime() const; // of the current state; needs a controller
    void enter(int state, float normalizedTime);
    void reset();
    // Stores a parameter's value; a different value unsettles the transitions.
    void store(int index, double value);

    // What each frame's step and a pose's reads take share the line after the component's fields.
    float speed_ = 1.f;
    std::shared_ptr<const AnimatorController> controller_;
    int state_ = -1;
    // True once every transition failed and nothing they read has changed since: no parameter,
    // no state, and the state has no transition waiting on an exit time. A settled animator's
    // frame only advances time.
    bool settled_ = false;
    double timeInState_ = 0.0; // seconds, already multiplied by speed
    // --- the rest of the runtime state ---
    std::vector<double> values_; // parameter values by index; triggers 1 = set
    // Bit s: state s has a transition with an exit time (states past 63 always count as having one).
    std::uint64_t exitTimedStates_ = 0;
    mutable std::vector<std::string> warned_;
};

} // namespace strike
