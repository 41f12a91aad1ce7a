#pragma once
// SceneChanges: change stamps that caches of derived scene data compare (UI layout, UI draw
// lists, button tints, pointer answers). One clock gives every change a fresh, larger stamp. A
// change inside an object hierarchy is stamped on the hierarchy's topmost transform, by kind, so
// a cache built from one hierarchy (a canvas and everything under it) only looks at that
// hierarchy's stamps: world objects coming and going elsewhere leave it valid. A few changes
// reach every cache and carry the "everywhere" stamp. A cache keeps the clock's value from when
// it was built and is out of date once a stamp it depends on is newer. Main thread only.

#include <cstdint>

namespace strike {

class Component;
class Transform;

// The newest change of each kind within one hierarchy (kept on its topmost transform).
struct HierarchyStamps {
    // A component added, enabled, disabled or destroyed; an object (de)activated; a transform
    // re-parented (sibling order included).
    std::uint64_t structure = 0;
    // Anything a UI rectangle is resolved from: a parent, a local scale, a RectTransform's or a
    // Canvas's settings, a RectTransform or a Canvas coming or going. Each such change is also
    // stamped on the transform it happened at (Transform::newestLayoutChange).
    std::uint64_t layout = 0;
    // A CanvasGroup's alpha, interactable or raycast settings.
    std::uint64_t groups = 0;
};

class SceneChanges {
public:
    // The clock: every stamp handed out so far is at most this.
    static std::uint64_t now() { return clock_; }
    // The newest change every cache depends on wherever it is: the screen size, an Input
    // service coming or going, a canvas enabled, disabled, re-ordered or freed, a rect freed.
    static std::uint64_t everywhere() { return everywhere_; }

    static void changedEverywhere() { everywhere_ = ++clock_; }
    // A change of that kind in the hierarchy holding `where`.
    static void structureChanged(Transform& where);
    static void layoutChanged(Transform& where);
    static void groupsChanged(Transform& where);
    // The same for the hierarchy of a component's object; for a component on no object yet,
    // everywhere.
    static void structureChanged(const Component& where);
    static void layoutChanged(const Component& where);
    static void groupsChanged(const Component& where);

private:
    inline static std::uint64_t clock_ = 1;
    inline static std::uint64_t everywhere_ = 1;
};

} // namespace strike
