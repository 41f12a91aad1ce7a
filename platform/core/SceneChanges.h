#pragma once
// SceneChanges: counters that caches of derived scene data compare (UI layout, UI draw lists,
// button tints). Each goes up whenever anything anywhere changes of the kind it names, so a cache
// that saw the same value has nothing to redo. Main thread only.

#include <cstdint>

namespace strike {

class SceneChanges {
public:
    // A component was added, enabled, disabled or destroyed; an object was (de)activated; a
    // transform changed parent; a canvas changed its sorting order.
    static std::uint64_t structure() { return structure_; }
    // Anything a UI rectangle is resolved from: a parent, a local scale, a RectTransform's or a
    // Canvas's settings, a screen size.
    static std::uint64_t layout() { return layout_; }
    // A CanvasGroup's alpha, interactable or raycast settings.
    static std::uint64_t groups() { return groups_; }

    static void structureChanged() { ++structure_; }
    static void layoutChanged() { ++layout_; }
    static void groupsChanged() { ++groups_; }

private:
    inline static std::uint64_t structure_ = 1;
    inline static std::uint64_t layout_ = 1;
    inline static std::uint64_t groups_ = 1;
};

} // namespace strike
