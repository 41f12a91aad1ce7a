/*
 * Works out a canvas's scale and size from the screen size and scale mode, and keeps the list of
 * enabled canvases that all scenes share. onEnable() appends to the list; onDisable() and the
 * destructor remove. Setters report to SceneChanges only when the value differs, so setting the
 * same value again marks nothing as changed.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneChanges.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace strike {

namespace {
// A static inside the function is built on first use, so the list exists however early a canvas
// needs it.
std::vector<Canvas*>& registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

// A canvas coming changes which canvas is a root, and so every rect below it: its object's
// hierarchy is stamped when it is attached.
Canvas::Canvas() = default;

// Copies settings only; the copy joins the registry through its own onEnable().
Canvas::Canvas(const Canvas& other)
    : Component(other), referenceResolution_(other.referenceResolution_), scaleMode_(other.scaleMode_),
      match_(other.match_), constantScale_(other.constantScale_), sortingOrder_(other.sortingOrder_) {}

// Freed, it may be among the canvases a draw list walks; its hierarchy may be half gone by now.
Canvas::~Canvas() {
    // Does nothing when onDisable() has already removed the canvas.
    std::erase(registry(), this);
    SceneChanges::changedEverywhere();
}

void Canvas::onDestroy() { SceneChanges::layoutChanged(*this); }

void Canvas::setScaleMode(ScaleMode mode) {
    if (mode != scaleMode_) SceneChanges::layoutChanged(*this);
    scaleMode_ = mode;
}

void Canvas::setSortingOrder(int order) {
    if (order != sortingOrder_) SceneChanges::changedEverywhere(); // the order of the root canvases
    sortingOrder_ = order;
}

const std::vector<Canvas*>& Canvas::enabledCanvases() { return registry(); }

void Canvas::setReferenceResolution(glm::vec2 resolution) {
    // Written as a negated test so that NaN is refused too. scaleFactor() divides by these values
    // and takes logarithms of the result.
    if (!(resolution.x > 0.f && resolution.y > 0.f)) {
        Log::error("Canvas::setReferenceResolution: '", gameObject().name(), "' got ", resolution.x, "x",
                   resolution.y, ", expected positive width and height");
        return;
    }
    if (resolution != referenceResolution_) SceneChanges::layoutChanged(*this);
    referenceResolution_ = resolution;
}

void Canvas::setMatchWidthOrHeight(float match) {
    match = std::clamp(match, 0.f, 1.f);
    if (match != match_) SceneChanges::layoutChanged(*this);
    match_ = match;
}

void Canvas::setConstantScale(float scale) {
    if (!(scale > 0.f)) {
        Log::error("Canvas::setConstantScale: '", gameObject().name(), "' got ", scale,
                   ", expected a positive factor");
        return;
    }
    if (scale != constantScale_) SceneChanges::layoutChanged(*this);
    constantScale_ = scale;
}

glm::vec2 Canvas::screenSize() const {
    if (Input* input = Input::find(engine())) return input->screenSize();
    // Without Input both ratios become 1, so the two modes that depend on the screen give scale 1.
    return referenceResolution_;
}

float Canvas::scaleFactor() const {
    glm::vec2 ratio = screenSize() / referenceResolution_;
    switch (scaleMode_) {
    case ScaleMode::ShrinkToFit:
        return std::min(ratio.x, ratio.y);
    case ScaleMode::ConstantPixelSize:
        return constantScale_;
    case ScaleMode::MatchWidthOrHeight:
        break;
    }
    // Averaging logarithms treats halving and doubling as equal and opposite: ratios 0.5 and 2
    // with match 0.5 give 1, where a plain average would give 1.25.
    return std::exp2(glm::mix(std::log2(ratio.x), std::log2(ratio.y), match_));
}

// A 2400x1080 screen at scale 1.677 is about 1431x644 units.
glm::vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

// Searches every ancestor, not just the parent, and does not ask whether the canvas found is
// enabled.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() const { return RectTransform::ensure(gameObject()); }

void Canvas::awake() { RectTransform::ensure(gameObject()); }

// The set of canvases drawn changes, wherever this one is.
void Canvas::onEnable() {
    // Appending means that a canvas disabled and enabled again moves to the end, which matters
    // among equal sorting orders.
    registry().push_back(this);
    SceneChanges::changedEverywhere();
}

void Canvas::onDisable() {
    std::erase(registry(), this);
    SceneChanges::changedEverywhere();
}

} // namespace strike
