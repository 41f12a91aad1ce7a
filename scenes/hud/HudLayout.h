#pragma once
// HudLayout: the player's own arrangement of the HUD's touch controls, stored in the profile under
// "hudLayout" as a JSON string: control name -> {"anchor": [x, y], "offset": [x, y],
// "size": [w, h]}, anchors as fractions of the screen and offsets and sizes in units of the
// 1280x720 reference, so that a layout keeps its controls at the same edges on every screen.
//
// Reading never fails: text that is not JSON, an unknown control or a place that is not a
// rectangle inside the screen falls back to the default for that control (or for all of them),
// with one log line each. Whether a whole layout is acceptable (inside the screen, no two
// controls overlapping, none over a fixed widget) is `refusal`, which the HUD builder and the
// layout editor both ask.

#include <glm/vec2.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class PreferenceStore;

struct HudControlPlace {
    glm::vec2 anchor{0.5f};
    glm::vec2 offset{0.f};
    glm::vec2 size{100.f};

    // The rectangle in reference units (origin bottom left), the pivot at its centre.
    glm::vec2 centre() const;
    glm::vec2 min() const { return centre() - size * 0.5f; }
    glm::vec2 max() const { return centre() + size * 0.5f; }
    // The same on a canvas of `canvas` units (the anchor is a fraction of it).
    glm::vec2 centreOn(glm::vec2 canvas) const { return anchor * canvas + offset; }
    bool operator==(const HudControlPlace&) const = default;
};

struct HudLayout {
    static constexpr const char* kKey = "hudLayout";
    static constexpr glm::vec2 kReference{1280.f, 720.f};
    // Smallest side a control may be given, in reference units (a thumb on a phone).
    static constexpr float kMinSide = 56.f;

    // The controls a layout may place, by their layout names, and the HUD objects each moves
    // (the fire button's automatic-fire twin, both gun-switch buttons).
    struct Control {
        std::string_view name;
        std::vector<std::string_view> objects;
    };
    static const std::vector<Control>& controls();

    // The HUD widgets that stay where the HUD puts them (for the player's hand) and that no
    // control may cover: the fixed buttons and the readouts, by object name and by the words a
    // refusal names them with.
    struct Fixed {
        std::string_view object;
        std::string_view words;
    };
    static const std::vector<Fixed>& fixedWidgets();

    // Controls the player placed; the rest stay where the default layout has them.
    std::map<std::string, HudControlPlace> places;

    bool empty() const { return places.empty(); }
    std::string toJson() const;
    // Falls back per control (or entirely for text that is not a JSON object), one log line each.
    static HudLayout fromJson(std::string_view text);
    static HudLayout read(const PreferenceStore& prefs);
    void store(PreferenceStore& prefs) const;

    // Why the full set of controls (`defaults` with this layout's places over them) cannot be
    // used on a canvas of `canvas` units: a control off the screen, too small, overlapping
    // another or one of the `fixed` widgets (keyed by their words); nullopt when it can. Controls
    // in their default places are not judged against each other or the fixed widgets: what the
    // HUD does without a layout is not the layout's doing.
    std::optional<std::string> refusal(const std::map<std::string, HudControlPlace>& defaults,
                                       const std::map<std::string, HudControlPlace>& fixed = {},
                                       glm::vec2 canvas = kReference) const;

    // The same on `canvas` and on every screen shape the HUD supports (HudScreenShape, the range
    // widened to take in `canvas`'s own shape), so that a layout made on one screen holds on the
    // next; a problem met only on another shape says on which ("fire would overlap aim on 4:3
    // screens"). With `control` named, only that control's problems on other shapes count: a
    // change must not break the layout, and what was broken before does not block it.
    std::optional<std::string> refusalOnEveryShape(const std::map<std::string, HudControlPlace>& defaults,
                                                   const std::map<std::string, HudControlPlace>& fixed,
                                                   glm::vec2 canvas, std::string_view control = {}) const;
};

} // namespace strike
