#pragma once
// AnimatorController: the data of a state machine, shared (read-only) by every Animator made
// from the same template. States have a length in seconds, a loop flag and a speed; transitions
// go from one state (or from any state) to another when all their conditions hold and, with an
// exit time, once the state's normalised time has reached it. Transitions are tried in
// declaration order; the first that matches wins.
//
// JSON form (fromJson):
//   { "parameters":  [ {"name": "Speed", "type": "int", "default": 0}, {"name": "Fire", "type": "trigger"} ],
//     "states":      [ {"name": "Idle", "length": 1.0, "loop": true, "speed": 1.0}, ... ],
//     "defaultState": "Idle",                                  (optional: the first state)
//     "transitions": [ {"from": "Idle" | "AnyState", "to": "Run",
//                       "conditions": [ {"parameter": "Speed", "mode": "greater", "value": 0} ],
//                       "hasExitTime": false, "exitTime": 1.0, "canTransitionToSelf": false} ] }
// Parameter types: "int", "float", "bool", "trigger". Condition modes: "equals", "notEquals",
// "greater", "less" (int and float), "true", "false" (bool) and "trigger" (trigger).

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Int;
    double defaultValue = 0.0; // ints and bools (0/1) are held exactly
};

struct AnimatorState {
    std::string name;
    float length = 1.f; // seconds at speed 1; > 0
    bool loop = false;
    float speed = 1.f;
};

enum class AnimatorConditionMode { Equals, NotEquals, Greater, Less, IsTrue, IsFalse, Trigger };

struct AnimatorCondition {
    int parameter = -1; // index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::Equals;
    double threshold = 0.0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState; // state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1.f; // normalised time of `from` to reach before leaving
    // Only for transitions from any state: whether it may restart the state it leads to. Off by
    // default, so a condition that keeps holding does not restart the state every frame.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions;

    int stateIndex(std::string_view stateName) const;
    int parameterIndex(std::string_view parameterName) const;

    // The controller, or nullptr with `error` naming the field and what was expected
    // (e.g. "transitions[1].conditions[0].parameter: unknown parameter 'Sped'").
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& json, std::string& error);
};

} // namespace strike
