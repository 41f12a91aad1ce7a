/*
 * Keeps a player's arrangement of the touch controls: it turns the stored JSON text into places
 * and back, and decides whether an arrangement can be used. Reading goes from read() through
 * fromJson() to placeFrom(), which checks one control at a time against the reference screen, so a
 * bad entry costs only that control. Overlaps between controls are not looked at there; refusal()
 * judges a whole set on one canvas, and refusalOnEveryShape() extends that to a continuous range
 * of canvas widths. Both merge the layout with the defaults through allPlaces(), whose order
 * follows the table in controls() and so settles which problem is reported first.
 */
#include "scenes/hud/HudLayout.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/hud/HudScreenShape.h"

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
    // The type and length tests come before the indexing and get<float>(), which throws on a value
    // that is not a number.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    const glm::vec2 v(value[0].get<float>(), value[1].get<float>());
    // A JSON number may fit a double yet be too large for a float, such as 1e39; such a value is
    // turned away here, before any arithmetic on it.
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return std::nullopt;
    return v;
}

// With the default canvas this judges the reference shape only, which is all placeFrom() asks; the
// refusals pass the canvas they are about.
bool insideScreen(const HudControlPlace& p, glm::vec2 canvas = HudLayout::kReference) {
    const glm::vec2 lo = p.centreOn(canvas) - p.size * 0.5f, hi = p.centreOn(canvas) + p.size * 0.5f;
    // Half a unit of slack absorbs rounding: a left edge at -0.4 is still inside, one at -0.6 is
    // not.
    return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= canvas.x + 0.5f && hi.y <= canvas.y + 0.5f;
}

// A stored place, or why it cannot be one.
std::optional<HudControlPlace> placeFrom(const Json& value, std::string& why) {
    if (!value.is_object()) {
        why = "expected an object with anchor, offset and size";
        return std::nullopt;
    }
    HudControlPlace p;
    // Stops at the first field that is missing or malformed, and both cases give the same reason.
    // Other fields in the object are ignored.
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
        // The cast to int makes the message read 56 rather than 56.000000.
        why = "expected a size of at least " + std::to_string(int(HudLayout::kMinSide));
        return std::nullopt;
    }
    if (!insideScreen(p)) {
        why = "it is off the screen";
        return std::nullopt;
    }
    return p;
}

bool overlap(const HudControlPlace& a, const HudControlPlace& b, glm::vec2 canvas) {
    const glm::vec2 ac = a.centreOn(canvas), bc = b.centreOn(canvas);
    const glm::vec2 amin = ac - a.size * 0.5f, amax = ac + a.size * 0.5f;
    const glm::vec2 bmin = bc - b.size * 0.5f, bmax = bc + b.size * 0.5f;
    // The comparisons are strict, so controls that only touch do not overlap: spans 0..100 and
    // 100..200 fail on 100 < 100.
    return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y;
}

// Every canvas the HUD gets has the reference's area (HudScreenShape), so its width alone says
// its shape: the height is kArea / width.
constexpr float kArea = HudLayout::kReference.x * HudLayout::kReference.y;
// Overlaps on other shapes shallower than this are rounding, not a problem.
constexpr float kDepth = 0.01f;

// For example, a width of 960 gives a height of 921600 / 960 = 960, a square canvas. The width
// must be positive.
glm::vec2 canvasOfWidth(float width) { return {width, kArea / width}; }

// Narrows (from, to) to where |slope * t + at| < reach; afterwards from >= to when nowhere.
void narrowTo(float slope, float at, float reach, float& from, float& to) {
    // With equal anchors the distance is the same on every canvas, so the range is either kept
    // whole or emptied; this also keeps the division below away from zero.
    if (std::abs(slope) < 1e-6f) {
        if (std::abs(at) >= reach) to = from;
        return;
    }
    float a = (-reach - at) / slope, b = (reach - at) / slope;
    // A negative slope yields the bounds in reverse order. With slope -1, at 1200 and reach 100,
    // they come out as 1300 and 1100, and the range narrows to 1100..1300.
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

// The canvas widths within [lo, hi] on which `a` and `b` overlap: their distance along each axis
// moves linearly with the canvas's width and height, so each axis overlaps on one interval of
// them, and the two intervals meet or not. Exact, also between the named shapes.
std::optional<std::pair<float, float>> overlapWidths(const HudControlPlace& a, const HudControlPlace& b,
                                                     float lo, float hi) {
    float from = lo, to = hi;
    narrowTo(a.anchor.x - b.anchor.x, a.offset.x - b.offset.x, (a.size.x + b.size.x) * 0.5f - kDepth, from,
             to);
    if (from >= to) return std::nullopt;
    // Only the widths that survived the horizontal test are turned into heights, so the vertical
    // test narrows what is left instead of starting again from lo..hi.
    float top = kArea / from, bottom = kArea / to; // the heights, the tallest at the narrowest
    narrowTo(a.anchor.y - b.anchor.y, a.offset.y - b.offset.y, (a.size.y + b.size.y) * 0.5f - kDepth, bottom,
             top);
    if (bottom >= top) return std::nullopt;
    // Going back to widths swaps the ends again: heights 720..800 mean widths 1152..1280. Neither
    // division can meet zero, because narrowTo() only ever raises `bottom`, which starts positive.
    from = std::max(from, kArea / top);
    to = std::min(to, kArea / bottom);
    if (from >= to) return std::nullopt;
    return std::pair{from, to};
}

// The shapes with canvas widths from `from` to `to`, in the words a refusal ends with.
std::string onShapes(float from, float to) {
    // This relies on supported() running from narrowest to widest: `below` ends as the last shape
    // under the range and `above` as the first one past it. They matter only when the range falls
    // between the named shapes, so that no name lies inside it.
    std::string_view below, first, last, above;
    for (const HudScreenShape& s : HudScreenShape::supported()) {
        const float width = HudScreenShape::canvasFor(s.aspect).x;
        // The slack lets a range of a single width, as the off-screen check passes, still match
        // the shape it was computed from.
        if (width >= from - 0.01f && width <= to + 0.01f) {
            if (first.empty()) first = s.name;
            last = s.name;
        } else if (width < from) {
            below = s.name;
        } else if (above.empty()) {
            above = s.name;
        }
    }
    if (!first.empty() && first == last) return " on " + std::string(first) + " screens";
    if (!first.empty()) return " on " + std::string(first) + " to " + std::string(last) + " screens";
    if (below.empty()) return " on screens narrower than " + std::string(above);
    if (above.empty()) return " on screens wider than " + std::string(below);
    return " on screens between " + std::string(below) + " and " + std::string(above);
}

struct PlacedControl {
    std::string name;
    HudControlPlace place;
    bool isDefault = false; // where the HUD puts it without a layout
};
using Placed = std::vector<PlacedControl>;

// Every control: its place in the layout, else its default.
Placed allPlaces(const std::map<std::string, HudControlPlace>& places,
                 const std::map<std::string, HudControlPlace>& defaults) {
    Placed all;
    for (const HudLayout::Control& c : HudLayout::controls()) {
        const std::string name(c.name);
        const auto d = defaults.find(name);
        // HudLayoutEdit hands in a place for every control, so being listed does not mean being
        // moved; only a place that differs from the default counts as the layout's. A control with
        // neither a place nor a default is left out.
        if (auto it = places.find(name); it != places.end())
            all.push_back({name, it->second, d != defaults.end() && d->second == it->second});
        else if (d != defaults.end())
            all.push_back({name, d->second, true});
    }
    return all;
}

} // namespace

glm::vec2 HudControlPlace::centre() const { return anchor * HudLayout::kReference + offset; }

// The names are the keys of the stored JSON, so renaming one makes fromJson() drop the places
// players saved under the old name. The order matters too: refusals compare in it, and the
// editor's controlUnder() tests only the first object of each entry.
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

// The words should differ between entries, since the refusals take these widgets in a map keyed by
// them.
const std::vector<HudLayout::Fixed>& HudLayout::fixedWidgets() {
    static const std::vector<Fixed> all = {
        {"PauseButton", "pause"}, {"NextGrenadeButton", "next grenade"}, {"AutoShootSwitch", "auto switch"},
        {"Health", "health"},     {"EnemiesLeft", "enemies left"},       {"Timer", "timer"},
        {"Ammo", "ammo"},         {"Objective", "objective line"},
    };
    return all;
}

std::string HudLayout::toJson() const {
    // Starting from an object makes an empty layout "{}" rather than "null", which fromJson()
    // would reject.
    Json out = Json::object();
    for (const auto& [name, p] : places)
        out[name] = {{"anchor", {p.anchor.x, p.anchor.y}},
                     {"offset", {p.offset.x, p.offset.y}},
                     {"size", {p.size.x, p.size.y}}};
    return out.dump();
}

HudLayout HudLayout::fromJson(std::string_view text) {
    HudLayout layout;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // tested next.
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
    // A missing key is the normal case of a player without a layout, so it returns before anything
    // is logged.
    if (!prefs.hasKey(kKey)) return {};
    // The fallback is a text that toJson() cannot produce, so getting it back tells a value of
    // another type from a real layout.
    const std::string text = prefs.getString(kKey, "\x01");
    if (text == "\x01") {
        Log::warning("HudLayout: stored '", kKey, "' is not a string; using the default layout");
        return {};
    }
    return fromJson(text);
}

// An empty layout removes the key, so that the next read() takes the quiet path to the defaults.
void HudLayout::store(PreferenceStore& prefs) const {
    if (places.empty())
        prefs.deleteKey(kKey);
    else
        prefs.setString(kKey, toJson());
}

std::optional<std::string> HudLayout::refusal(const std::map<std::string, HudControlPlace>& defaults,
                                              const std::map<std::string, HudControlPlace>& fixed,
                                              glm::vec2 canvas) const {
    // What the HUD's own default arrangement does on this screen is not the layout's doing (and
    // falling back to it would not mend it): only controls the layout moves are judged.
    const Placed all = allPlaces(places, defaults);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [name, p, isDefault] = all[i];
        if (!isDefault && !insideScreen(p, canvas)) return name + " would be off the screen";
        if (p.size.x < kMinSide - 0.01f || p.size.y < kMinSide - 0.01f)
            return name + " would be too small to press";
        // Looking only at earlier controls tests each pair once and names the later one first: aim
        // and fire always give "aim would overlap fire", whichever was moved. HudLayoutEdit turns
        // the words round where needed.
        for (std::size_t j = 0; j < i; ++j)
            if (!(isDefault && all[j].isDefault) && overlap(p, all[j].place, canvas))
                return name + " would overlap " + all[j].name;
        if (isDefault) continue;
        for (const auto& [words, widget] : fixed)
            if (overlap(p, widget, canvas)) return name + " would overlap " + words;
    }
    return std::nullopt;
}

std::optional<std::string>
HudLayout::refusalOnEveryShape(const std::map<std::string, HudControlPlace>& defaults,
                               const std::map<std::string, HudControlPlace>& fixed, glm::vec2 canvas,
                               std::string_view control) const {
    // The canvas in use is judged in full, whatever `control` says; the filter applies only to the
    // other shapes below.
    if (std::optional<std::string> why = refusal(defaults, fixed, canvas)) return why;
    const std::vector<HudScreenShape>& shapes = HudScreenShape::supported();
    // Only the shape of the canvas counts: 1920x1080 is 16:9 and becomes the 1280-wide reference.
    // A canvas without a size is not divided by and takes the reference width.
    const float own =
        canvas.x > 0.f && canvas.y > 0.f ? HudScreenShape::canvasFor(canvas.x / canvas.y).x : kReference.x;
    const float lo = std::min(HudScreenShape::canvasFor(shapes.front().aspect).x, own);
    const float hi = std::max(HudScreenShape::canvasFor(shapes.back().aspect).x, own);
    const auto counts = [&](const std::string& name) { return control.empty() || name == control; };

    const Placed all = allPlaces(places, defaults);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [name, p, isDefault] = all[i];
        // Inside the screen along each axis is linear in the canvas's size: the two ends of the
        // range say it for every shape between them.
        if (counts(name) && !isDefault)
            for (float width : {lo, hi})
                if (!insideScreen(p, canvasOfWidth(width)))
                    return name + " would be off the screen" + onShapes(width, width);
        for (std::size_t j = 0; j < i; ++j) {
            const auto& [other, q, otherDefault] = all[j];
            // A pair counts when either of its controls is the one being changed, which is why
            // this loop is not skipped for other names. While fire is edited, jump over crouch on
            // another shape is passed over, but aim over fire is not.
            if ((!counts(name) && !counts(other)) || (isDefault && otherDefault)) continue;
            if (const auto at = overlapWidths(p, q, lo, hi)) {
                // The control being changed is named first.
                const bool otherFirst = !control.empty() && other == control;
                return (otherFirst ? other : name) + " would overlap " + (otherFirst ? name : other) +
                       onShapes(at->first, at->second);
            }
        }
        if (counts(name) && !isDefault)
            for (const auto& [words, widget] : fixed)
                if (const auto at = overlapWidths(p, widget, lo, hi))
                    return name + " would overlap " + words + onShapes(at->first, at->second);
    }
    return std::nullopt;
}

} // namespace strike
