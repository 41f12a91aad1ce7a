#pragma once
// HudLayoutEdit: the working state of the HUD layout editor. It starts from the saved layout over
// the default places; each move, resize or pinch of a control is tried on a copy and kept only
// when the whole layout stays acceptable (inside the screen, nothing overlapping another control
// or a fixed widget, big enough to press) on the screen it is edited on, and the changed control
// keeps clear of the others and of the edges on every screen shape the HUD supports; otherwise it
// is refused with the reason the editor shows. Save stores the layout, Cancel gives back the one
// it started from, Reset returns every control to its default place.

#include "scenes/hud/HudLayout.h"

#include <map>
#include <optional>
#include <string>

namespace strike {

class PreferenceStore;

class HudLayoutEdit {
public:
    // `defaults`: where the HUD puts each control without a layout (mirrored for left-handed play);
    // `fixed`: the HUD's fixed widgets no control may cover, keyed by their words; `canvas`: the
    // size in canvas units of the screen the edit is made on.
    HudLayoutEdit(std::map<std::string, HudControlPlace> defaults, HudLayout saved,
                  std::map<std::string, HudControlPlace> fixed = {},
                  glm::vec2 canvas = HudLayout::kReference);

    // Every control where it stands in the edit.
    const std::map<std::string, HudControlPlace>& places() const { return places_; }
    // The reason the last change was refused; empty after an accepted one.
    const std::string& refusal() const { return refusal_; }

    // Each returns true when the change was kept (all in reference units).
    bool move(const std::string& control, glm::vec2 delta);
    bool resize(const std::string& control, glm::vec2 delta); // the size grows by delta, centre kept
    bool pinch(const std::string& control, float factor);     // the size times factor, centre kept
    // A whole new place (the editor re-anchors a dropped control to its nearest screen edge).
    bool place(const std::string& control, const HudControlPlace& place) { return tryPlace(control, place); }

    void reset();
    void cancel();
    // Stores the edit: every control's place, or no key at all when all are in their defaults.
    void save(PreferenceStore& prefs);

private:
    bool tryPlace(const std::string& control, HudControlPlace place);
    HudLayout asLayout() const;

    std::map<std::string, HudControlPlace> defaults_;
    std::map<std::string, HudControlPlace> fixed_;
    glm::vec2 canvas_;
    std::map<std::string, HudControlPlace> started_;
    std::map<std::string, HudControlPlace> places_;
    std::string refusal_;
};

} // namespace strike
