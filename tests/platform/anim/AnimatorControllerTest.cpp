// AnimatorController::fromJson: a full controller reads into the records it describes, and every
// kind of mistake a content author makes comes back naming the field and what was expected.

#include "platform/anim/AnimatorController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace strike::test {
namespace {

using nlohmann::json;

// The sample mixes spelled-out and omitted fields, so the checks cover both what is read and what
// the reader fills in. State and parameter names used in transitions come back as indexes into
// their arrays.
TEST(AnimatorControllerJson, ReadsStatesParametersAndTransitions) {
    std::string error;
    auto c = AnimatorController::fromJson(json::parse(R"({
      "name": "Dog",
      "parameters": [{"name": "State", "type": "int", "default": 2}, {"name": "Bite", "type": "trigger"},
                     {"name": "Angry", "type": "bool", "default": true}, {"name": "Pace", "default": -4}],
      "states": [{"name": "Sit", "length": 2.0, "loop": true}, {"name": "Walk", "length": 0.8, "speed": 1.5}],
      "defaultState": "Walk",
      "transitions": [
        {"from": "AnyState", "to": "Sit", "conditions": [{"parameter": "Bite"}], "canTransitionToSelf": true},
        {"from": "Walk", "to": "Sit", "hasExitTime": true, "exitTime": 0.75,
         "conditions": [{"parameter": "State", "mode": "less", "value": 3}, {"parameter": "Angry", "mode": "false"}]}
      ]})"),
                                          error);
    // Fatal, because the lines below dereference the result; a failure prints the reader's own
    // message. The size checks are fatal for a like reason: indexing follows them.
    ASSERT_NE(c, nullptr) << error;
    EXPECT_EQ(c->name, "Dog");
    ASSERT_EQ(c->parameters.size(), 4u);
    // Int and bool defaults share one numeric field: the int 2 becomes 2.0 here, and the bool true
    // below becomes 1.0.
    EXPECT_EQ(c->parameters[0].defaultValue, 2.0);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(c->parameters[2].defaultValue, 1.0);
    EXPECT_EQ(c->parameters[3].type, AnimatorParameterType::Int); // int unless said otherwise
    EXPECT_EQ(c->parameters[3].defaultValue, -4.0);
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_TRUE(c->states[0].loop);
    // Walk leaves out loop, so this pins the default of false.
    EXPECT_FALSE(c->states[1].loop);
    // 1.5, like 0.75 below, is exact in binary floating point, so plain equality holds without a
    // tolerance.
    EXPECT_EQ(c->states[1].speed, 1.5f);
    // Walk is the second state, so index 1 shows that the name was looked up; index 0 could also
    // come from a field left at zero.
    EXPECT_EQ(c->defaultState, 1);
    ASSERT_EQ(c->transitions.size(), 2u);
    const AnimatorTransition& any = c->transitions[0];
    // AnyState is not an entry in states, so it has no index there and is stored as a marker value
    // instead.
    EXPECT_EQ(any.from, AnimatorTransition::kAnyState);
    EXPECT_TRUE(any.canTransitionToSelf);
    ASSERT_EQ(any.conditions.size(), 1u);
    // The JSON gives this condition no mode; for Bite, a trigger parameter, it comes out as
    // Trigger.
    EXPECT_EQ(any.conditions[0].mode, AnimatorConditionMode::Trigger);
    const AnimatorTransition& walk = c->transitions[1];
    EXPECT_EQ(walk.from, 1);
    EXPECT_EQ(walk.to, 0);
    EXPECT_TRUE(walk.hasExitTime);
    EXPECT_EQ(walk.exitTime, 0.75f);
    ASSERT_EQ(walk.conditions.size(), 2u);
    EXPECT_EQ(walk.conditions[0].mode, AnimatorConditionMode::Less);
    EXPECT_EQ(walk.conditions[0].threshold, 3.0);
    // Angry is the third of the four parameters, hence index 2.
    EXPECT_EQ(walk.conditions[1].parameter, 2);
    EXPECT_EQ(walk.conditions[1].mode, AnimatorConditionMode::IsFalse);
}

TEST(AnimatorControllerJson, ErrorsNameTheFieldAndWhatWasExpected) {
    // Each case patches a valid controller with one mistake.
    const char* base = R"({
      "parameters": [{"name": "State", "type": "int"}, {"name": "Fire", "type": "trigger"}],
      "states": [{"name": "Idle", "length": 1.0}, {"name": "Run", "length": 0.5}],
      "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]}]
    })";
    struct Case {
        const char* patch; // JSON merge patch applied to `base`
        // Looked for inside the reported message; it begins with the path of the offending field.
        const char* error;
    };
    // A merge patch combines objects member by member but replaces arrays whole. A patch of states
    // thus drops both base states while the base transition from Idle to Run remains, and the
    // expected text still names the state's mistake. Cases about a transition's state names set
    // hasExitTime, since a transition with neither a condition nor an exit time is an error of its
    // own.
    const Case cases[] = {
        {R"({"states": 3})", "states: expected an array, got 3"},
        {R"({"states": []})", "states: expected at least one state"},
        {R"({"states": [{"name": "Idle", "length": -1}]})", "states[0].length: expected seconds > 0, got -1"},
        {R"({"states": [{"length": 1}]})", "states[0].name: missing (expected a string)"},
        {R"({"states": [{"name": "Idle"}, {"name": "Idle"}]})", "states[1].name: duplicate state 'Idle'"},
        {R"({"states": [{"name": "AnyState"}]})", "states[0].name: 'AnyState' is reserved"},
        {R"({"states": [{"name": "Idle", "loop": "yes"}]})",
         "states[0].loop: expected true or false, got \"yes\""},
        {R"({"parameters": [{"name": "State", "type": "string"}]})",
         "parameters[0].type: expected one of int, float, bool, trigger, got 'string'"},
        {R"({"parameters": [{"name": "State", "default": 0.5}]})",
         "parameters[0].default: expected an integer"},
        {R"({"defaultState": "Walk"})", "defaultState: unknown state 'Walk'"},
        {R"({"transitions": [{"from": "Idle", "to": "Jump", "hasExitTime": true}]})",
         "transitions[0].to: unknown state 'Jump'"},
        {R"({"transitions": [{"from": "Anywhere", "to": "Run", "hasExitTime": true}]})",
         "transitions[0].from: unknown state 'Anywhere' (expected a state name or 'AnyState')"},
        {R"({"transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Sped", "mode": "equals", "value": 1}]}]})",
         "transitions[0].conditions[0].parameter: unknown parameter 'Sped'"},
        {R"({"transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Fire", "mode": "greater", "value": 1}]}]})",
         "transitions[0].conditions[0].mode: expected trigger for parameter 'Fire'"},
        {R"({"transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "State", "mode": "above", "value": 1}]}]})",
         "transitions[0].conditions[0].mode: expected one of equals, notEquals, greater, less, true, false, "
         "trigger, got 'above'"},
        {R"({"transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "State", "mode": "equals", "value": 1.5}]}]})",
         "transitions[0].conditions[0].value: expected an integer, got 1.5"},
        {R"({"transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "State", "mode": "equals"}]}]})",
         "transitions[0].conditions[0].value: missing (expected a number)"},
        {R"({"transitions": [{"from": "Idle", "to": "Run"}]})",
         "transitions[0].conditions: expected at least one condition, or hasExitTime true"},
        {R"({"transitions": [{"from": "Idle", "to": "Run", "hasExitTime": true, "exitTime": "end"}]})",
         "transitions[0].exitTime: expected a number, got \"end\""},
    };
    for (const Case& c : cases) {
        // The cases share the same two checks, so the trace is what tells which patch failed.
        SCOPED_TRACE(c.patch);
        // merge_patch changes doc in place, so each case parses base afresh; otherwise one case's
        // mistake would carry over into the next.
        json doc = json::parse(base);
        doc.merge_patch(json::parse(c.patch));
        std::string error;
        EXPECT_EQ(AnimatorController::fromJson(doc, error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
    // With an array at the top there is no field to name, so the path reads (root). The whole
    // message is compared here, not just a part of it.
    std::string error;
    EXPECT_EQ(AnimatorController::fromJson(json::array(), error), nullptr);
    EXPECT_EQ(error, "(root): expected an object, got []");
}

} // namespace
} // namespace strike::test
