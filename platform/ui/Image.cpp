/*
 * Computes which part of an image shows. One cut() serves both the screen rectangle and the
 * sprite's uv rectangle, so the two shrink by the same fraction and the visible part is not
 * stretched.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

// Cuts `r` to the filled fraction `amount` along the fill axis, from the fill origin. A vertical
// cut of a uv rect (v down) grows from the bottom when `vDown`.
Rect cut(Rect r, float amount, Image::FillMethod method, Image::FillOrigin origin, bool vDown) {
    if (method == Image::FillMethod::Horizontal) {
        float w = r.size.x * amount;
        // Filling from the right moves the left edge: a width of 200 at 0.25 keeps 50 and shifts
        // min.x by 150.
        if (origin == Image::FillOrigin::Right) r.min.x += r.size.x - w;
        r.size.x = w;
    } else if (method == Image::FillMethod::Vertical) {
        float h = r.size.y * amount;
        bool fromTop = origin == Image::FillOrigin::Top;
        // Screen y runs up and v runs down, so the same origin moves min.y in one and not in the
        // other. A bottom fill of 0.25 keeps the lowest quarter on screen and v 0.75 to 1 of a
        // full sprite.
        if (fromTop != vDown) r.min.y += r.size.y - h;
        r.size.y = h;
    }
    return r;
}

} // namespace

void Image::setFillAmount(float amount) {
    // NaN is tested first because std::clamp would not bring it into range.
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::setBorder(const Border& border) {
    border_ = Border{std::max(border.left, 0.f), std::max(border.bottom, 0.f), std::max(border.right, 0.f),
                     std::max(border.top, 0.f)};
}

void Image::setNativeSize() {
    if (!sprite_) {
        Log::warning("Image::setNativeSize: '", gameObject().name(), "' has no sprite");
        return;
    }
    RectTransform& rt = rectTransform();
    // With both anchors at one point the anchor box is empty, so the size delta below is the whole
    // size.
    rt.setAnchorMax(rt.anchorMin());
    rt.setSizeDelta(sprite_->size());
}

Rect Image::filledScreenRect() const {
    Rect r = screenRect();
    if (type_ != Type::Filled) return r;
    return cut(r, fillAmount_, fillMethod_, fillOrigin_, false);
}

Rect Image::filledUvRect() const {
    Rect uv{glm::vec2(0.f), glm::vec2(1.f)};
    if (sprite_) uv = Rect{sprite_->uvMin(), sprite_->uvMax() - sprite_->uvMin()};
    if (type_ != Type::Filled) return uv;
    return cut(uv, fillAmount_, fillMethod_, fillOrigin_, true);
}

} // namespace strike
