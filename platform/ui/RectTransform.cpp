/*
 * Turns anchors, pivot, offset and size into a position on screen. The public queries read one
 * cached Frame from resolve(), which calls compute() when a newer layout change is stamped;
 * compute() in turn resolves the parent rect, so a query climbs only as far as the caches are
 * stale. Coordinates are measured from the pivot throughout, which is why the pivot is each
 * Frame's origin.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

#include <glm/common.hpp>

namespace strike {

// A rect coming or going changes which rect is whose parent; one coming stamps its object's
// hierarchy when it is attached.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_), sizeDelta_(other.sizeDelta_) {}

// Freed, its hierarchy may be half gone by now, so every cache looks again.
RectTransform::~RectTransform() { SceneChanges::changedEverywhere(); }

void RectTransform::onDestroy() { SceneChanges::layoutChanged(*this); }

void RectTransform::stretchToParent() {
    set(anchorMin_, glm::vec2(0.f));
    set(anchorMax_, glm::vec2(1.f));
    set(anchoredPosition_, glm::vec2(0.f));
    set(sizeDelta_, glm::vec2(0.f));
}

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* r = t->gameObject().getComponent<RectTransform>()) return r;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Keeps climbing after a hit, so the outermost of nested canvases wins.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

const RectTransform::Frame& RectTransform::resolve() const {
    if (SceneChanges::everywhere() > resolvedAt_ || transform().newestLayoutChange() > resolvedAt_) {
        // The clock is read before computing, so a later stamp made meanwhile still counts as
        // newer.
        resolvedAt_ = SceneChanges::now();
        resolved_ = compute();
    }
    return resolved_;
}

RectTransform::Frame RectTransform::compute() const {
    Frame f;
    if (Canvas* canvas = getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // The root canvas covers the screen whatever its own layout says.
        glm::vec2 size = canvas->size();
        // The pivot is the local origin: size 800 with pivot 0.5 spans -400 to 400.
        f.local = Rect{-pivot_ * size, size};
        f.scale = glm::vec2(canvas->scaleFactor());
        f.origin = pivot_ * canvas->screenSize();
        return f;
    }
    Frame parent;
    if (const RectTransform* p = parentRect()) parent = p->resolve();

    // Along one axis, a parent spanning -400 to 400 with anchors 0.25 and 0.75 gives lo -200 and
    // hi 200; sizeDelta 100 makes the size 500. With pivot 0.5 and anchoredPosition 30 the pivot
    // lies at 30, which a parent origin of 400 and scale of 2 put at pixel 460.
    glm::vec2 lo = parent.local.min + parent.local.size * anchorMin_;
    glm::vec2 hi = parent.local.min + parent.local.size * anchorMax_;
    glm::vec2 size = hi - lo + sizeDelta_;
    glm::vec2 pivotInParent = glm::mix(lo, hi, pivot_) + anchoredPosition_;
    const glm::vec3& s = transform().localScale();

    f.local = Rect{-pivot_ * size, size};
    f.origin = parent.origin + parent.scale * pivotInParent;
    // The object's own scale enters here but not in origin, so scaling leaves the pivot where it
    // is.
    f.scale = parent.scale * glm::vec2(s.x, s.y);
    return f;
}

Rect RectTransform::rect() const { return resolve().local; }

Rect RectTransform::screenRect() const {
    const Frame& f = resolve();
    glm::vec2 a = f.origin + f.scale * f.local.min;
    glm::vec2 b = f.origin + f.scale * f.local.max();
    // A negative scale mirrors the rectangle; the screen rect stays lower-left + positive size.
    glm::vec2 lo = glm::min(a, b);
    return Rect{lo, glm::max(a, b) - lo};
}

glm::vec2 RectTransform::screenScale() const { return resolve().scale; }

glm::vec2 RectTransform::screenToLocal(glm::vec2 screenPoint) const {
    const Frame& f = resolve();
    glm::vec2 d = screenPoint - f.origin;
    // An axis scaled to zero has no inverse, so it reports the pivot's coordinate, 0.
    return {f.scale.x != 0.f ? d.x / f.scale.x : 0.f, f.scale.y != 0.f ? d.y / f.scale.y : 0.f};
}

glm::vec2 RectTransform::localToScreen(glm::vec2 localPoint) const {
    const Frame& f = resolve();
    return f.origin + f.scale * localPoint;
}

RectTransform& RectTransform::ensure(GameObject& object) {
    if (auto* r = object.getComponent<RectTransform>()) return *r;
    return object.addComponent<RectTransform>();
}

} // namespace strike
