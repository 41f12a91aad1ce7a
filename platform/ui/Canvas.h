#pragma once
// Canvas: the root of a screen-space UI. Its RectTransform covers the whole screen; children lay
// out in canvas units, which are screen pixels divided by scaleFactor(). The screen size is the
// Input service's (the window sets it on resize), or the reference resolution without Input.
//
// Scaling (ScaleMode::MatchWidthOrHeight, the default) blends the width and height ratios in
// log space: scale = 2^lerp(log2(w / refW), log2(h / refH), match). With match 0.5 a 2400x1080
// phone gets sqrt(1.875 * 1.5) = 1.677. ShrinkToFit uses min(w / refW, h / refH), so the whole
// reference area always fits; ConstantPixelSize uses a fixed factor.
//
// Draw order: canvases by sortingOrder (higher on top; equal orders keep the order they were
// enabled in), then each canvas's hierarchy depth-first, later siblings on top. A Canvas under
// another Canvas is laid out and drawn as part of its parent's hierarchy.

#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <vector>

namespace strike {

class RectTransform;

class Canvas : public Component {
public:
    enum class ScaleMode { MatchWidthOrHeight, ShrinkToFit, ConstantPixelSize };

    Canvas();
    Canvas(const Canvas& other);
    // Also leaves the registry when torn down without onDisable.
    ~Canvas() override;

    glm::vec2 referenceResolution() const { return referenceResolution_; }
    // Components must be positive; other values are refused with a log line.
    void setReferenceResolution(glm::vec2 resolution);
    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode);
    // 0 = match width, 1 = match height (clamped to 0..1).
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    float constantScale() const { return constantScale_; }
    void setConstantScale(float scale);
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // Screen pixels of the display this canvas covers.
    glm::vec2 screenSize() const;
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas size in canvas units.
    glm::vec2 size() const;
    bool isRootCanvas() const;
    RectTransform& rectTransform() const;

    // Canvases enabled in any live scene, in the order they were enabled. Main thread only.
    static const std::vector<Canvas*>& enabledCanvases();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    glm::vec2 referenceResolution_{1280.f, 720.f};
    ScaleMode scaleMode_ = ScaleMode::MatchWidthOrHeight;
    float match_ = 0.5f;
    float constantScale_ = 1.f;
    int sortingOrder_ = 0;
};

} // namespace strike
