#pragma once
// UiDrawList: every visible Graphic of an engine's canvases in draw order, bottom first: root
// canvases by sortingOrder, then each canvas's hierarchy depth-first (parents under children,
// later siblings on top). The EventSystem hit-tests it from the top down; a renderer draws it
// from the bottom up. Rebuilt into reused storage when, within the hierarchy of a canvas drawn,
// an object, an active or enabled flag or a sibling order changed since the last build, or a
// canvas came, went or was re-ordered (see SceneChanges); a change of layout there only brings
// the clip rectangles up to date. Objects elsewhere coming and going leave it as it is. Entries
// are Refs, so a graphic destroyed since the rebuild reads as null. Each graphic comes with its
// clip rectangle in screen pixels: the overlap of the RectMasks above it (Rect::unbounded()
// without one).

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace strike {

class Engine;
class RectTransform;
class Transform;

class UiDrawList {
public:
    // Brings the list up to date; does nothing when nothing it is built from changed.
    void rebuild(Engine& engine);
    // The newest stamp among the changes the list and its hit tests depend on (the changes seen
    // everywhere, and the structure, layout and, with `groups`, group stamps of each canvas's
    // hierarchy), or the clock's maximum when a canvas may have gone since the build. A cache of
    // a hit test made at stamp T still holds while this is at most T.
    std::uint64_t lastChange(bool groups) const;

    const std::vector<Ref<Graphic>>& graphics() const { return graphics_; }
    // clips()[i] belongs to graphics()[i].
    const std::vector<Rect>& clips() const { return clips_; }
    // The root canvases drawn, in order.
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // How many times the list was built, and how many times only its rectangles were brought up
    // to date (profiling, tests).
    std::uint64_t builds() const { return builds_; }
    std::uint64_t layoutRefreshes() const { return layoutRefreshes_; }

    // The topmost graphic that catches a touch at `screenPoint` (see Graphic::raycast), or null.
    // While the list's objects are as built, a graphic that is not a raycast target, or whose
    // clipped rectangle misses the point, is passed over without asking it (a graphic is only hit
    // as a target and inside its rectangle; making one a target or not is a change of structure).
    Graphic* raycast(glm::vec2 screenPoint) const { return hitAt(screenPoint).graphic; }

    // A raycast's answer with the graphic's place in the list (entry -1 with no graphic), for
    // asking later whether that graphic still catches the point.
    struct Hit {
        Graphic* graphic = nullptr;
        int entry = -1;
        std::uint64_t build = 0; // builds() when it was made
    };
    Hit hitAt(glm::vec2 screenPoint) const;
    // True when `hit`'s graphic, still in the list as built, catches a touch at `screenPoint` now:
    // exactly the test raycast makes of that entry, so raycast would then find a graphic there
    // (this one or one above it). False when the list or its objects changed since.
    bool stillCatches(const Hit& hit, glm::vec2 screenPoint) const;

private:
    // Where each graphic can be hit: its screen rectangle within its clip, as the corners the hit
    // test compares with, so a point on an edge is inside both ways.
    struct Reach {
        glm::vec2 lo{0.f}, hi{0.f};
    };
    // A RectMask met during the build.
    struct Mask {
        int above = -1; // the mask it lies under, or -1
        Rect clip;      // the overlap of its rectangle and those above
    };
    // An active object visited by the build, depth-first: its graphics are entries
    // [firstEntry, endEntry), the objects below it nodes (this one, subtreeEnd).
    struct Node {
        Ref<Transform> transform;
        Ref<RectTransform> rect; // null without one
        int ownMask = -1;        // the mask this object makes, or -1
        int clipMask = -1;       // the innermost mask over its graphics, or -1
        int firstEntry = 0, endEntry = 0;
        int subtreeEnd = 0;
        bool canvasTop = false; // a root canvas: its rectangle follows the screen
    };

    // Newest stamps of what the graphics and their order, or their rectangles, are built from.
    std::uint64_t newestStructure() const;
    std::uint64_t newestLayout() const;
    void collect(Transform& t, int mask, bool canvasTop);
    // The clips and hit rectangles again for the same graphics, only along the branches whose
    // layout changed since they were last taken (a hit test may do this, hence const).
    void refreshLayout() const;
    void retake(std::size_t node) const;
    Rect maskClip(int mask) const;
    static Reach reachOf(const Rect& clip, const RectTransform* rect);
    // Whether entry i catches a touch at the point; `asBuilt`: its rectangles can be trusted.
    bool catches(std::size_t i, glm::vec2 screenPoint, bool asBuilt) const;
    // With the objects as built, brings the rectangles up to date; false when they are not.
    bool readyToTest() const;

    std::vector<Canvas*> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Node> nodes_;
    mutable std::vector<Mask> masks_;
    mutable std::vector<Rect> clips_;
    mutable std::vector<Reach> reach_;
    std::vector<int> targets_; // the entries whose graphic was a raycast target at the build, in order
    const Engine* builtFor_ = nullptr;
    std::uint64_t builtAt_ = 0;          // the clock at the last build
    mutable std::uint64_t layoutAt_ = 0; // the clock when the rectangles were last taken
    std::uint64_t builds_ = 0;
    mutable std::uint64_t layoutRefreshes_ = 0;
};

} // namespace strike
