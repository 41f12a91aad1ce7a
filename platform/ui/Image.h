#pragma once
// Image: a sprite (or a flat colour without one) drawn over the RectTransform. Filled images show
// only fillAmount of the sprite (health bars, reload rings): horizontally, vertically or as a
// radial 360 wedge, from the chosen origin. Sliced images stretch a framed picture (a rounded
// button, a panel) to any size: the border's corners keep their size, the edges stretch along
// one axis and the middle along both.

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

#include <memory>

namespace strike {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    // Sprite pixels from each edge that a sliced image keeps unstretched.
    struct Border {
        float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f;
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Which edge (or, for Radial360, which side of the centre) the fill grows from.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() = default;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    // Radial fills only: the wedge grows clockwise from the origin (else counter-clockwise).
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v) { fillClockwise_ = v; }
    // 0..1 (clamped; NaN reads as 0).
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Sliced images: the frame in sprite pixels, and canvas units per sprite pixel for drawing it
    // (0.5 draws a 32-pixel corner 16 units wide). Negative values read as 0.
    const Border& border() const { return border_; }
    void setBorder(const Border& border);
    float borderScale() const { return borderScale_; }
    void setBorderScale(float scale) { borderScale_ = scale > 0.f ? scale : 0.f; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { preserveAspect_ = v; }

    // Sizes the RectTransform to the sprite's pixel size (anchors collapsed to anchorMin).
    void setNativeSize();

    // The part of screenRect() that shows: all of it unless Filled horizontally or vertically
    // (radial fills are cut by the renderer from fillAmount and the origin).
    Rect filledScreenRect() const;
    // The matching part of the sprite in uv (v down), for horizontal and vertical fills.
    Rect filledUvRect() const;

private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    bool preserveAspect_ = false;
    Border border_;
    float borderScale_ = 1.f;
};

} // namespace strike
