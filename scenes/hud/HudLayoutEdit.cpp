#include "scenes/hud/HudLayoutEdit.h"

#include <cmath>

namespace strike {

namespace {

// The layout names an overlapping pair in its own order; the player reads the control they moved
// first ("fire would overlap aim", not "aim would overlap fire").
std::string namingFirst(const std::string& control, const std::string& reason) {
    const std::string overlap = " would overlap ";
    const std::size_t at = reason.find(overlap);
    if (at == std::string::npos || reason.substr(at + overlap.size()) != control) return reason;
    return control + overlap + reason.substr(0, at);
}

} // namespace

HudLayoutEdit::HudLayoutEdit(std::map<std::string, HudControlPlace> defaults, HudLayout saved,
                             std::map<std::string, HudControlPlace> fixed, glm::vec2 canvas)
    : defaults_(std::move(defaults)), fixed_(std::move(fixed)),
      // A screen not laid out yet has no size; the reference stands in for it.
      canvas_(canvas.x > 0.f && canvas.y > 0.f ? canvas : HudLayout::kReference) {
    places_ = defaults_;
    for (const auto& [name, place] : saved.places)
        if (places_.count(name)) places_[name] = place;
    // A saved layout the HUD would not use on this screen is not where the controls stand in a
    // mission. One that only another shape breaks is, and each change then mends or keeps it.
    if (HudLayout{places_}.refusal(defaults_, fixed_, canvas_)) places_ = defaults_;
    started_ = places_;
}

bool HudLayoutEdit::tryPlace(const std::string& control, HudControlPlace place) {
    const auto it = places_.find(control);
    if (it == places_.end()) {
        refusal_ = "no control named " + control;
        return false;
    }
    HudLayout candidate{places_};
    candidate.places[control] = place;
    if (std::optional<std::string> why = candidate.refusalOnEveryShape(defaults_, fixed_, canvas_, control)) {
        refusal_ = namingFirst(control, *why);
        return false;
    }
    it->second = place;
    refusal_.clear();
    return true;
}

bool HudLayoutEdit::move(const std::string& control, glm::vec2 delta) {
    const auto it = places_.find(control);
    if (it == places_.end()) return tryPlace(control, {});
    HudControlPlace p = it->second;
    p.offset += delta;
    return tryPlace(control, p);
}

bool HudLayoutEdit::resize(const std::string& control, glm::vec2 delta) {
    const auto it = places_.find(control);
    if (it == places_.end()) return tryPlace(control, {});
    HudControlPlace p = it->second;
    p.size += delta;
    return tryPlace(control, p);
}

bool HudLayoutEdit::pinch(const std::string& control, float factor) {
    const auto it = places_.find(control);
    if (it == places_.end()) return tryPlace(control, {});
    if (!std::isfinite(factor) || factor <= 0.f) {
        refusal_ = "a pinch needs two fingers apart";
        return false;
    }
    HudControlPlace p = it->second;
    p.size *= factor;
    return tryPlace(control, p);
}

void HudLayoutEdit::reset() {
    places_ = defaults_;
    refusal_.clear();
}

void HudLayoutEdit::cancel() {
    places_ = started_;
    refusal_.clear();
}

// A whole layout, so that it stands as arranged whatever the default (left-handed or not) is;
// nothing when every control is in its default place.
HudLayout HudLayoutEdit::asLayout() const {
    if (places_ == defaults_) return {};
    return HudLayout{places_};
}

void HudLayoutEdit::save(PreferenceStore& prefs) {
    asLayout().store(prefs);
    started_ = places_;
}

} // namespace strike
