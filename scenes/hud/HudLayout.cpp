#include "scenes/hud/HudLayout.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

using Json = nlohmann::json;

bool known(std::string_view name) {
    const auto& all = HudLayout::controls();
    return std::any_of(all.begin(), all.end(), [&](const HudLayout::Control& c) { return c.name == name; });
}

std::optional<glm::vec2> pair(const Json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    const glm::vec2 v(value[0].get<float>(), value[1].get<float>());
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return std::nullopt;
    return v;
}

bool insideScreen(const HudControlPlace& p) {
    const glm::vec2 lo = p.min(), hi = p.max();
    return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= HudLayout::kReference.x + 0.5f &&
           hi.y <= HudLayout::kReference.y + 0.5f;
}

// A stored place, or why it cannot be one.
std::optional<HudControlPlace> placeFrom(const Json& value, std::string& why) {
    if (!value.is_object()) {
        why = "expected an object with anchor, offset and size";
        return std::nullopt;
    }
    HudControlPlace p;
    for (auto [field, target] : {std::pair{"anchor", &p.anchor}, {"offset", &p.offset}, {"size", &p.size}}) {
        const auto it = value.find(field);
        std::optional<glm::vec2> v = it == value.end() ? std::nullopt : pair(*it);
        if (!v) {
            why = std::string("expected '") + field + "' as two numbers";
            return std::nullopt;
        }
        *target = *v;
    }
    if (p.anchor.x < 0.f || p.anchor.x > 1.f || p.anchor.y < 0.f || p.anchor.y > 1.f) {
        why = "expected an anchor within 0..1";
        return std::nullopt;
    }
    if (p.size.x < HudLayout::kMinSide || p.size.y < HudLayout::kMinSide) {
        why = "expected a size of at least " + std::to_string(int(HudLayout::kMinSide));
        return std::nullopt;
    }
    if (!insideScreen(p)) {
        why = "it is off the screen";
        return std::nullopt;
    }
    return p;
}

bool overlap(const HudControlPlace& a, const HudControlPlace& b) {
    const glm::vec2 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
    return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y;
}

} // namespace

glm::vec2 HudControlPlace::centre() const { return anchor * HudLayout::kReference + offset; }

const std::vector<HudLayout::Control>& HudLayout::controls() {
    static const std::vector<Control> all = {
        {"joystick", {"Joystick"}},
        {"fire", {"FireButton", "AutoFireButton"}},
        {"aim", {"AimButton"}},
        {"reload", {"ReloadButton"}},
        {"jump", {"JumpButton"}},
        {"crouch", {"CrouchButton"}},
        {"throw", {"ThrowButton"}},
        {"grenade", {"GrenadeButton"}},
        {"flashBang", {"FlashBangButton"}},
        {"gunSwitch", {"SecondaryGunButton", "MainGunButton"}},
        {"walk", {"WalkButton"}},
        {"run", {"RunButton"}},
    };
    return all;
}

const std::vector<HudLayout::Fixed>& HudLayout::fixedWidgets() {
    static const std::vector<Fixed> all = {
        {"PauseButton", "pause"}, {"NextGrenadeButton", "next grenade"}, {"AutoShootSwitch", "auto switch"},
        {"Health", "health"},     {"EnemiesLeft", "enemies left"},       {"Timer", "timer"},
        {"Ammo", "ammo"},         {"Objective", "objective line"},
    };
    return all;
}

std::string HudLayout::toJson() const {
    Json out = Json::object();
    for (const auto& [name, p] : places)
        out[name] = {{"anchor", {p.anchor.x, p.anchor.y}},
                     {"offset", {p.offset.x, p.offset.y}},
                     {"size", {p.size.x, p.size.y}}};
    return out.dump();
}

HudLayout HudLayout::fromJson(std::string_view text) {
    HudLayout layout;
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::warning("HudLayout: stored '", kKey, "' is not a JSON object; using the default layout");
        return layout;
    }
    for (const auto& [name, value] : doc.items()) {
        if (!known(name)) {
            Log::warning("HudLayout: stored '", kKey, "' names an unknown control '", name, "'; ignored");
            continue;
        }
        std::string why;
        if (std::optional<HudControlPlace> p = placeFrom(value, why))
            layout.places[name] = *p;
        else
            Log::warning("HudLayout: stored '", kKey, "' control '", name, "': ", why,
                         "; using its default place");
    }
    return layout;
}

HudLayout HudLayout::read(const PreferenceStore& prefs) {
    if (!prefs.hasKey(kKey)) return {};
    const std::string text = prefs.getString(kKey, "\x01");
    if (text == "\x01") {
        Log::warning("HudLayout: stored '", kKey, "' is not a string; using the default layout");
        return {};
    }
    return fromJson(text);
}

void HudLayout::store(PreferenceStore& prefs) const {
    if (places.empty())
        prefs.deleteKey(kKey);
    else
        prefs.setString(kKey, toJson());
}

std::optional<std::string> HudLayout::refusal(const std::map<std::string, HudControlPlace>& defaults,
                                              const std::map<std::string, HudControlPlace>& fixed) const {
    std::vector<std::pair<std::string, HudControlPlace>> all;
    for (const Control& c : controls()) {
        const std::string name(c.name);
        if (auto it = places.find(name); it != places.end())
            all.emplace_back(name, it->second);
        else if (auto d = defaults.find(name); d != defaults.end())
            all.emplace_back(name, d->second);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [name, p] = all[i];
        if (!insideScreen(p)) return name + " would be off the screen";
        if (p.size.x < kMinSide - 0.01f || p.size.y < kMinSide - 0.01f)
            return name + " would be too small to press";
        for (std::size_t j = 0; j < i; ++j)
            if (overlap(p, all[j].second)) return name + " would overlap " + all[j].first;
        for (const auto& [words, widget] : fixed)
            if (overlap(p, widget)) return name + " would overlap " + words;
    }
    return std::nullopt;
}

} // namespace strike
