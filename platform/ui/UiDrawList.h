#pragma once
// UiDrawList: every visible Graphic of an engine's canvases in draw order, bottom first: root
// canvases by sortingOrder, then each canvas's hierarchy depth-first (parents under children,
// later siblings on top). The EventSystem hit-tests it from the top down; a renderer draws it
// from the bottom up. Rebuilt into reused storage when the hierarchy, an active or enabled flag, a
// canvas order or the layout changed since the last build (see SceneChanges); entries are Refs, so
// a graphic destroyed since the rebuild reads as null. Each graphic comes with its clip rectangle in screen
// pixels: the overlap of the RectMasks above it (Rect::unbounded() without one).

#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace strike {

class Engine;
class Transform;

class UiDrawList {
public:
    // Brings the list up to date; does nothing when nothing it is built from changed.
    void rebuild(Engine& engine);

    const std::vector<Ref<Graphic>>& graphics() const { return graphics_; }
    // clips()[i] belongs to graphics()[i].
    const std::vector<Rect>& clips() const { return clips_; }
    // The root canvases drawn, in order.
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // The topmost graphic that catches a touch at `screenPoint` (see Graphic::raycast), or null.
    Graphic* raycast(glm::vec2 screenPoint) const;

private:
    void collect(const Transform& t, const Rect& clip);

    std::vector<Canvas*> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Rect> clips_;
    const Engine* builtFor_ = nullptr;
    std::uint64_t builtStructure_ = 0;
    std::uint64_t builtLayout_ = 0;
};

} // namespace strike
