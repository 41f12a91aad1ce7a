/*
 * Turns a parsed JSON value into a checked AnimatorController, or into a single error text that
 * names the offending field. fromJson hands an empty controller to readController, which fills
 * parameters, states, the default state and then transitions. That order matters, because
 * transitions and their conditions refer to states and parameters by name and are stored as
 * indices into the lists already filled. The readers share one FieldReader, which holds the
 * caller's error string, and pass false upward once a check fails, so reading stops at the first
 * problem.
 */
#include "platform/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>

namespace strike {

using nlohmann::json;

// Linear search that returns the first match, or -1; readController relies on getting the first
// match to detect duplicates.
int AnimatorController::stateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

namespace {

constexpr const char* kAnyStateName = "AnyState";

// An empty path means the root object, so its fields read as "states" and not ".states".
std::string join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

// Reads fields of JSON objects, recording the first problem as "path: what was expected".
class FieldReader {
public:
    explicit FieldReader(std::string& error) : error_(error) {}

    // Keeps only the first message, and returns false so that a reader can record a problem and
    // give up in one return statement.
    bool fail(const std::string& path, const std::string& what) {
        if (error_.empty()) error_ = path + ": " + what;
        return false;
    }
    static std::string describe(const json& value) {
        std::string text = value.dump();
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }
    // The pointer refers into the document and lasts only as long as it does. A key present with a
    // null value is still found, so "length": null fails the type check instead of counting as
    // absent.
    const json* member(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    bool object(const json& value, const std::string& path) {
        return value.is_object() || fail(path, "expected an object, got " + describe(value));
    }
    // A required non-empty string.
    bool string(const json& object, const char* key, const std::string& path, std::string& out) {
        const json* v = member(object, key);
        if (!v) return fail(join(path, key), "missing (expected a string)");
        if (!v->is_string() || v->get_ref<const std::string&>().empty())
            return fail(join(path, key), "expected a non-empty string, got " + describe(*v));
        out = v->get<std::string>();
        return true;
    }
    // An optional number (kept as is when absent).
    bool number(const json& object, const char* key, const std::string& path, double& out) {
        const json* v = member(object, key);
        if (!v) return true;
        // JSON text has no NaN or infinity, but a json value built in code can hold them, and
        // either would get past a later test such as length <= 0.
        if (!v->is_number() || !std::isfinite(v->get<double>()))
            return fail(join(path, key), "expected a number, got " + describe(*v));
        out = v->get<double>();
        return true;
    }
    bool boolean(const json& object, const char* key, const std::string& path, bool& out) {
        const json* v = member(object, key);
        if (!v) return true;
        if (!v->is_boolean()) return fail(join(path, key), "expected true or false, got " + describe(*v));
        out = v->get<bool>();
        return true;
    }
    // An optional array (empty when absent).
    const json* array(const json& object, const char* key, const std::string& path) {
        // Static so that the returned pointer stays valid after the call. A null result therefore
        // has one meaning for callers: an error has been recorded.
        static const json empty = json::array();
        const json* v = member(object, key);
        if (!v) return &empty;
        if (!v->is_array()) {
            fail(join(path, key), "expected an array, got " + describe(*v));
            return nullptr;
        }
        return v;
    }

private:
    std::string& error_;
};

std::string at(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

bool readParameter(FieldReader& r, const json& j, const std::string& path, AnimatorParameter& p) {
    if (!r.object(j, path) || !r.string(j, "name", path, p.name)) return false;
    std::string type = "int";
    if (r.member(j, "type") && !r.string(j, "type", path, type)) return false;
    if (type == "int")
        p.type = AnimatorParameterType::Int;
    else if (type == "float")
        p.type = AnimatorParameterType::Float;
    else if (type == "bool")
        p.type = AnimatorParameterType::Bool;
    else if (type == "trigger")
        p.type = AnimatorParameterType::Trigger;
    else
        return r.fail(path + ".type", "expected one of int, float, bool, trigger, got '" + type + "'");
    const json* d = r.member(j, "default");
    if (!d) return true;
    std::string dpath = path + ".default";
    switch (p.type) {
    case AnimatorParameterType::Int:
        // Whole numbers written as 2.0 are refused too, since the JSON library stores them as
        // floating point.
        if (!d->is_number_integer())
            return r.fail(dpath, "expected an integer, got " + FieldReader::describe(*d));
        p.defaultValue = static_cast<double>(d->get<long long>());
        return true;
    case AnimatorParameterType::Float:
        return r.number(j, "default", path, p.defaultValue);
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: {
        bool b = false;
        if (!r.boolean(j, "default", path, b)) return false;
        p.defaultValue = b ? 1.0 : 0.0;
        return true;
    }
    }
    return true;
}

bool readState(FieldReader& r, const json& j, const std::string& path, AnimatorState& s) {
    if (!r.object(j, path) || !r.string(j, "name", path, s.name)) return false;
    // readTransition compares "from" with this word before it looks up states, so a state of that
    // name could never be chosen as a source.
    if (s.name == kAnyStateName) return r.fail(path + ".name", "'AnyState' is reserved for transitions");
    // Read through doubles that start at the struct's defaults, so an absent key keeps a length of
    // 1 second or a speed of 1.
    double length = s.length, speed = s.speed;
    if (!r.number(j, "length", path, length) || !r.number(j, "speed", path, speed)) return false;
    if (!r.boolean(j, "loop", path, s.loop)) return false;
    // Normalised time is seconds divided by length, so a length of zero would have no meaning.
    if (length <= 0.0)
        return r.fail(path + ".length", "expected seconds > 0, got " + FieldReader::describe(length));
    s.length = static_cast<float>(length);
    s.speed = static_cast<float>(speed);
    return true;
}

bool readMode(FieldReader& r, const std::string& text, const std::string& path, AnimatorConditionMode& mode) {
    static const std::pair<const char*, AnimatorConditionMode> names[] = {
        {"equals", AnimatorConditionMode::Equals},   {"notEquals", AnimatorConditionMode::NotEquals},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"true", AnimatorConditionMode::IsTrue},     {"false", AnimatorConditionMode::IsFalse},
        {"trigger", AnimatorConditionMode::Trigger},
    };
    for (const auto& [name, m] : names)
        if (text == name) {
            mode = m;
            return true;
        }
    return r.fail(path, "expected one of equals, notEquals, greater, less, true, false, trigger, got '" +
                            text + "'");
}

// Whether `mode` can test a parameter of `type`, and what would be expected otherwise.
const char* modeMismatch(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    // A null result means the pair is allowed; otherwise the result is the wording that
    // readCondition puts after "expected".
    bool numeric = mode == M::Equals || mode == M::NotEquals || mode == M::Greater || mode == M::Less;
    if (type == T::Int || type == T::Float) return numeric ? nullptr : "equals, notEquals, greater or less";
    if (type == T::Bool) return mode == M::IsTrue || mode == M::IsFalse ? nullptr : "true or false";
    return mode == M::Trigger ? nullptr : "trigger";
}

bool readCondition(FieldReader& r, const AnimatorController& c, const json& j, const std::string& path,
                   AnimatorCondition& out) {
    std::string parameter, mode;
    if (!r.object(j, path) || !r.string(j, "parameter", path, parameter)) return false;
    out.parameter = c.parameterIndex(parameter);
    if (out.parameter < 0) return r.fail(path + ".parameter", "unknown parameter '" + parameter + "'");
    const AnimatorParameter& p = c.parameters[static_cast<std::size_t>(out.parameter)];
    // A trigger has only one possible mode, so it may be left out. A mode that is given still goes
    // through the checks below, and "equals" on a trigger is refused.
    if (p.type == AnimatorParameterType::Trigger && !r.member(j, "mode"))
        mode = "trigger";
    else if (!r.string(j, "mode", path, mode))
        return false;
    if (!readMode(r, mode, path + ".mode", out.mode)) return false;
    if (const char* expected = modeMismatch(out.mode, p.type))
        return r.fail(path + ".mode",
                      std::string("expected ") + expected + " for parameter '" + parameter + "'");
    if (mode == "true" || mode == "false" || mode == "trigger") return true;
    const json* v = r.member(j, "value");
    if (!v) return r.fail(path + ".value", "missing (expected a number)");
    // An int parameter compared with 2.5 is refused, while a float parameter accepts both 2 and
    // 2.5.
    bool ok = p.type == AnimatorParameterType::Int ? v->is_number_integer() : v->is_number();
    if (!ok)
        return r.fail(path + ".value",
                      std::string("expected ") +
                          (p.type == AnimatorParameterType::Int ? "an integer" : "a number") + ", got " +
                          FieldReader::describe(*v));
    out.threshold = v->get<double>();
    return true;
}

bool readTransition(FieldReader& r, const AnimatorController& c, const json& j, const std::string& path,
                    AnimatorTransition& t) {
    std::string from, to;
    if (!r.object(j, path) || !r.string(j, "from", path, from) || !r.string(j, "to", path, to)) return false;
    t.from = from == kAnyStateName ? AnimatorTransition::kAnyState : c.stateIndex(from);
    // stateIndex reports an unknown name as -1, the same number as kAnyState, so the index alone
    // can't tell them apart. The name is tested as well; otherwise a misspelt "Idel" would
    // silently become a transition from any state.
    if (from != kAnyStateName && t.from < 0)
        return r.fail(path + ".from", "unknown state '" + from + "' (expected a state name or 'AnyState')");
    t.to = c.stateIndex(to);
    if (t.to < 0) return r.fail(path + ".to", "unknown state '" + to + "'");
    double exitTime = t.exitTime;
    if (!r.boolean(j, "hasExitTime", path, t.hasExitTime) || !r.number(j, "exitTime", path, exitTime) ||
        !r.boolean(j, "canTransitionToSelf", path, t.canTransitionToSelf))
        return false;
    // Applies even when hasExitTime is false. Values above 1 are allowed: a looping state's
    // normalised time keeps growing, so 2.5 means halfway through the third pass.
    if (exitTime < 0.0) return r.fail(path + ".exitTime", "expected a normalised time >= 0");
    t.exitTime = static_cast<float>(exitTime);
    const json* conditions = r.array(j, "conditions", path);
    if (!conditions) return false;
    for (std::size_t i = 0; i < conditions->size(); ++i) {
        AnimatorCondition& cond = t.conditions.emplace_back();
        if (!readCondition(r, c, (*conditions)[i], path + "." + at("conditions", i), cond)) return false;
    }
    // With no conditions and no exit time, nothing would hold the transition back and it would be
    // ready at every evaluation.
    if (t.conditions.empty() && !t.hasExitTime)
        return r.fail(path + ".conditions", "expected at least one condition, or hasExitTime true");
    return true;
}

// Entries are appended first and filled in place, so a failure leaves a half-read entry in c; the
// caller must discard c when this returns false.
bool readController(FieldReader& r, const json& json, AnimatorController& c) {
    if (!r.object(json, "(root)")) return false;
    if (r.member(json, "name") && !r.string(json, "name", "", c.name)) return false;
    const auto* params = r.array(json, "parameters", "");
    if (!params) return false;
    for (std::size_t i = 0; i < params->size(); ++i) {
        if (!readParameter(r, (*params)[i], at("parameters", i), c.parameters.emplace_back())) return false;
        // The search returns the first entry of that name, so a new entry must find itself. With
        // names A, B, A, the third has i = 2 but the search gives 0, and parameters[2].name is
        // reported.
        if (c.parameterIndex(c.parameters.back().name) != static_cast<int>(i))
            return r.fail(at("parameters", i) + ".name",
                          "duplicate parameter '" + c.parameters.back().name + "'");
    }
    const auto* states = r.array(json, "states", "");
    if (!states) return false;
    // defaultState is 0 unless the document names one, so an empty list would leave it pointing at
    // nothing.
    if (states->empty()) return r.fail("states", "expected at least one state");
    for (std::size_t i = 0; i < states->size(); ++i) {
        if (!readState(r, (*states)[i], at("states", i), c.states.emplace_back())) return false;
        if (c.stateIndex(c.states.back().name) != static_cast<int>(i))
            return r.fail(at("states", i) + ".name", "duplicate state '" + c.states.back().name + "'");
    }
    if (r.member(json, "defaultState")) {
        std::string name;
        if (!r.string(json, "defaultState", "", name)) return false;
        c.defaultState = c.stateIndex(name);
        if (c.defaultState < 0) return r.fail("defaultState", "unknown state '" + name + "'");
    }
    // Comes last: both ends of a transition and its conditions' parameters must already have
    // indices. Declaration order is kept, because the first matching transition wins.
    const auto* transitions = r.array(json, "transitions", "");
    if (!transitions) return false;
    for (std::size_t i = 0; i < transitions->size(); ++i)
        if (!readTransition(r, c, (*transitions)[i], at("transitions", i), c.transitions.emplace_back()))
            return false;
    return true;
}

} // namespace

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const nlohmann::json& json,
                                                                       std::string& error) {
    // fail() writes only into an empty string, so text left from an earlier call would hide the
    // new message.
    error.clear();
    auto controller = std::make_shared<AnimatorController>();
    FieldReader reader(error);
    if (!readController(reader, json, *controller)) return nullptr;
    return controller;
}

} // namespace strike
