/*
 * Runs a state machine from a shared controller description, holding the current state, the time
 * spent in it and one number per parameter. The setters only change those numbers; step(), called
 * from update(), moves the time on and then takes the first transition whose exit time and
 * conditions are met. A settled flag skips these tests while nothing they read has changed, so
 * code that changes a parameter or the state has to clear it, as store() and enter() do. Unknown
 * names are logged once and otherwise ignored.
 */
#include "platform/anim/Animator.h"

#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

const char* typeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Int:
        return "an int";
    case AnimatorParameterType::Float:
        return "a float";
    case AnimatorParameterType::Bool:
        return "a bool";
    case AnimatorParameterType::Trigger:
        return "a trigger";
    }
    return "?";
}

// Every index a controller built in code holds is in range.
bool indicesInRange(const AnimatorController& c, std::string& problem) {
    // problem has to come in empty: it is both the message and the flag that stops the later
    // loops, so the first fault found is the one reported. The rest of the animator indexes
    // without checks and relies on this.
    auto states = static_cast<int>(c.states.size());
    auto params = static_cast<int>(c.parameters.size());
    if (states == 0)
        problem = "it has no states";
    else if (c.defaultState < 0 || c.defaultState >= states)
        problem = "defaultState is out of range";
    for (std::size_t i = 0; problem.empty() && i < c.transitions.size(); ++i) {
        const AnimatorTransition& t = c.transitions[i];
        bool fromOk = t.from == AnimatorTransition::kAnyState || (t.from >= 0 && t.from < states);
        bool condOk = std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& k) {
            return k.parameter >= 0 && k.parameter < params;
        });
        if (!fromOk || t.to < 0 || t.to >= states || !condOk)
            problem =
                "transition " + std::to_string(i) + " refers to a state or parameter that does not exist";
    }
    // Written as not greater than 0 so that a NaN length is refused too; normalizedTime() divides
    // by it.
    for (std::size_t i = 0; problem.empty() && i < c.states.size(); ++i)
        if (!(c.states[i].length > 0.f)) problem = "state '" + c.states[i].name + "' has a length <= 0";
    return problem.empty();
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    setController(std::move(controller));
}

// A copy takes the controller and speed but not the running state: it starts in the default state
// with default parameter values.
Animator::Animator(const Animator& other) : Component(other), speed_(other.speed_) {
    setController(other.controller_);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    std::string problem;
    if (controller && !indicesInRange(*controller, problem)) {
        Log::error("Animator::setController: controller '", controller->name, "' refused: ", problem);
        // A refused controller leaves the animator with none at all; the one held before is
        // dropped as well.
        controller.reset();
    }
    controller_ = std::move(controller);
    reset();
}

void Animator::reset() {
    values_.clear();
    warned_.clear();
    state_ = -1;
    timeInState_ = 0.0;
    settled_ = false;
    exitTimedStates_ = 0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    state_ = controller_->defaultState;
    // Bit n is set when state n has a transition with an exit time: one from state 3 sets the
    // value 8. A transition from any state sets all bits, since it may fire wherever the animator
    // is.
    for (const AnimatorTransition& t : controller_->transitions) {
        if (!t.hasExitTime) continue;
        if (t.from == AnimatorTransition::kAnyState)
            exitTimedStates_ = ~std::uint64_t{0};
        else if (t.from < 64)
            exitTimedStates_ |= std::uint64_t{1} << t.from;
    }
    if (controller_->states.size() > 64) exitTimedStates_ = ~std::uint64_t{0}; // the bits run out
}

// Parameters of every type are held as double, which keeps each 32-bit int and float exactly.
// Writing the value already held leaves settled_ alone, so a caller may set the same parameter
// every frame without causing new tests.
void Animator::store(int index, double value) {
    double& held = values_[static_cast<std::size_t>(index)];
    if (held != value) settled_ = false;
    held = value;
}

// The list of keys is emptied by reset(), so a problem is logged again after a new controller is
// set.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::warning(message, " (animator on '", gameObject().name(), "')");
}

int Animator::findParameter(std::string_view name, AnimatorParameterType type, const char* caller) const {
    // The lookup runs every time a character changes its animation: strings are only built for
    // the warnings, never on the path that succeeds.
    int index = controller_ ? controller_->parameterIndex(name) : -1;
    if (index < 0) {
        warnOnce(std::string(caller) + ":" + std::string(name),
                 "Animator::" + std::string(caller) + ": unknown parameter '" + std::string(name) + "'");
        return -1;
    }
    AnimatorParameterType actual = controller_->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        warnOnce(std::string(caller) + ":" + std::string(name),
                 "Animator::" + std::string(caller) + ": parameter '" + std::string(name) + "' is " +
                     typeName(actual) + ", not " + typeName(type));
        return -1;
    }
    return index;
}

void Animator::setInteger(std::string_view name, int value) {
    int i = findParameter(name, AnimatorParameterType::Int, "setInteger");
    if (i >= 0) store(i, value);
}
int Animator::getInteger(std::string_view name) const {
    int i = findParameter(name, AnimatorParameterType::Int, "getInteger");
    return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
void Animator::setFloat(std::string_view name, float value) {
    int i = findParameter(name, AnimatorParameterType::Float, "setFloat");
    if (i >= 0 && std::isfinite(value)) store(i, value);
}
float Animator::getFloat(std::string_view name) const {
    int i = findParameter(name, AnimatorParameterType::Float, "getFloat");
    return i >= 0 ? static_cast<float>(values_[static_cast<std::size_t>(i)]) : 0.f;
}
void Animator::setBool(std::string_view name, bool value) {
    int i = findParameter(name, AnimatorParameterType::Bool, "setBool");
    if (i >= 0) store(i, value ? 1.0 : 0.0);
}
bool Animator::getBool(std::string_view name) const {
    int i = findParameter(name, AnimatorParameterType::Bool, "getBool");
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0;
}
void Animator::setTrigger(std::string_view name) {
    int i = findParameter(name, AnimatorParameterType::Trigger, "setTrigger");
    if (i >= 0) store(i, 1.0);
}
void Animator::resetTrigger(std::string_view name) {
    int i = findParameter(name, AnimatorParameterType::Trigger, "resetTrigger");
    if (i >= 0) store(i, 0.0);
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    int index = controller_ ? controller_->stateIndex(stateName) : -1;
    if (index < 0) {
        warnOnce("play:" + std::string(stateName),
                 "Animator::play: unknown state '" + std::string(stateName) + "'");
        return;
    }
    // Playing the current state restarts it. Negative or non-finite times become 0.
    enter(index, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.f) : 0.f);
}

void Animator::enter(int state, float normalizedTime) {
    state_ = state;
    settled_ = false;
    timeInState_ =
        static_cast<double>(normalizedTime) * controller_->states[static_cast<std::size_t>(state)].length;
}

// Not wrapped for looping states, so it goes past 1: 5 seconds in a state of length 2 give 2.5.
// Needs a controller and a valid state, which callers check first.
double Animator::normalizedTime() const {
    return timeInState_ / controller_->states[static_cast<std::size_t>(state_)].length;
}

AnimatorStateInfo Animator::currentState(int layer) const {
    if (layer != 0) {
        warnOnce("layer:" + std::to_string(layer),
                 "Animator::currentState: layer " + std::to_string(layer) + " does not exist (only layer 0)");
        return {};
    }
    if (!controller_ || state_ < 0) return {};
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    return {s.name, static_cast<float>(normalizedTime()), s.length, s.loop};
}

inline bool Animator::conditionHolds(const AnimatorCondition& c) const {
    const double v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
    case AnimatorConditionMode::Equals:
        return v == c.threshold;
    case AnimatorConditionMode::NotEquals:
        return v != c.threshold;
    case AnimatorConditionMode::Greater:
        return v > c.threshold;
    case AnimatorConditionMode::Less:
        return v < c.threshold;
    case AnimatorConditionMode::IsTrue:
    case AnimatorConditionMode::Trigger:
        // A trigger is only read here; step() clears it once the whole transition is taken, so a
        // transition that fails on another condition does not use it up.
        return v != 0.0;
    case AnimatorConditionMode::IsFalse:
        return v == 0.0;
    }
    return false;
}

inline bool Animator::transitionReady(const AnimatorTransition& t) const {
    if (t.from == AnimatorTransition::kAnyState) {
        // Without this a condition that stays true would re-enter its own state every step and
        // hold it at time 0.
        if (t.to == state_ && !t.canTransitionToSelf) return false;
    } else if (t.from != state_) {
        return false;
    }
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!conditionHolds(c)) return false;
    return true;
}

void Animator::step(float seconds) {
    // Zero, negative and NaN steps do nothing, so a frame with no elapsed time takes no transition
    // either.
    if (!controller_ || state_ < 0 || !(seconds > 0.f)) return;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state_)];
    timeInState_ += static_cast<double>(seconds) * s.speed * speed_;
    if (settled_) return; // the same tests on the same values would all fail again
    // List order is priority. At most one transition is taken per step, and the new state starts
    // at 0 without the time left over.
    for (const AnimatorTransition& t : controller_->transitions) {
        if (!transitionReady(t)) continue;
        for (const AnimatorCondition& c : t.conditions)
            if (c.mode == AnimatorConditionMode::Trigger)
                values_[static_cast<std::size_t>(c.parameter)] = 0.0;
        enter(t.to, 0.f);
        return;
    }
    // Reached when no transition was ready. A state with an exit-timed transition must not settle,
    // since time alone can make it ready; the test against 64 comes first because a shift by 64 or
    // more is undefined.
    settled_ = state_ < 64 && !((exitTimedStates_ >> state_) & 1u);
}

void Animator::update() { step(time().deltaTime()); }

} // namespace strike
