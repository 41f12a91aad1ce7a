/*
 * Turns a UI draw list into one vertex array plus batches that name ranges of it. build() sets
 * clip_ for each graphic, addGraphic() picks a path by type, and the paths cut their triangles to
 * clip_ before appending them. batchFor() must run before those vertices are appended, because a
 * new batch takes the current array size as its first vertex; the caller then raises the batch's
 * count by what it added. Text goes through the shared layout_ first, and its glyphs become
 * ordinary quads.
 */
#include "platform/graphics/UiGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/RadialFill.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>

namespace strike {

namespace {

// Infinite or NaN values and empty or negative sizes all fail, so none of them reach the vertex
// array through addQuad().
bool drawable(const Rect& r) {
    return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.size.x) &&
           std::isfinite(r.size.y) && r.size.x > 0.f && r.size.y > 0.f;
}

// The largest rectangle of the sprite's aspect centred in `r`.
Rect fitAspect(const Rect& r, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0.f || spriteSize.y <= 0.f) return r;
    float aspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = r.size;
    // The side that is too long for the aspect shrinks. A square sprite in a 200 x 100 rectangle
    // has aspect 1 against 2, so the width becomes 100 and the result is 100 x 100.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return Rect{r.center() - size * 0.5f, size};
}

// Gives the start angle in the convention radialFill() expects: degrees from the right, growing
// towards the top.
float radialStart(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Right:
        return 0.f;
    case Image::FillOrigin::Top:
        return 90.f;
    case Image::FillOrigin::Left:
        return 180.f;
    case Image::FillOrigin::Bottom:
        return 270.f;
    }
    // Reached only by a value outside the enumerators; it is treated as Bottom.
    return 270.f;
}

} // namespace

UiGeometry::UiGeometry() {
    vertices_.reserve(16384);
    batches_.reserve(256);
}

void UiGeometry::clear() {
    vertices_.clear();
    batches_.clear();
}

void UiGeometry::build(const UiDrawList& list, Font* font, float pixelsPerUnit) {
    clear();
    const auto& graphics = list.graphics();
    const auto& clips = list.clips();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        const Graphic* graphic = graphics[i].get();
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        // A graphic without a matching clip entry is drawn uncut.
        clip_ = i < clips.size() ? clips[i] : Rect::unbounded();
        if (clip_.size.x <= 0.f || clip_.size.y <= 0.f) continue; // masked away entirely
        addGraphic(*graphic, font, pixelsPerUnit);
    }
    // Later direct calls to the add methods would otherwise be cut to the last graphic's clip.
    clip_ = Rect::unbounded();
}

void UiGeometry::addGraphic(const Graphic& graphic, Font* font, float pixelsPerUnit) {
    // Images and texts are tested first; what remains is drawn as a flat rectangle.
    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        addImage(*image);
    } else if (auto* text = dynamic_cast<const Text*>(&graphic)) {
        if (font) addText(*text, *font, pixelsPerUnit);
    } else {
        glm::vec4 color = graphic.drawColor();
        if (color.a > 0.f)
            addQuad(graphic.screenRect(), Rect{glm::vec2(0.f), glm::vec2(1.f)}, color, UiTextureKind::White,
                    nullptr, nullptr);
    }
}

void UiGeometry::addImage(const Image& image) {
    const glm::vec4 color = image.drawColor();
    if (color.a <= 0.f) return;
    const auto& sprite = image.sprite();
    const std::shared_ptr<const Texture> texture = sprite ? sprite->texture() : nullptr;
    // Without a texture the image still draws, as a plain rectangle or fan in its colour.
    const UiTextureKind kind = texture ? UiTextureKind::Picture : UiTextureKind::White;
    const bool filled = image.type() == Image::Type::Filled;

    if (filled && image.fillMethod() == Image::FillMethod::Radial360) {
        Rect rect = image.screenRect();
        if (sprite && image.preserveAspect()) rect = fitAspect(rect, sprite->size());
        if (!drawable(rect)) return;
        RadialFillTriangles fan = radialFill(rect, image.filledUvRect(), image.fillAmount(),
                                             radialStart(image.fillOrigin()), image.fillClockwise());
        // Leaving before batchFor() avoids opening a batch for an image filled to 0.
        if (fan.count == 0) return;
        // This reference points into batches_, so nothing in the loop below may call batchFor(),
        // which could reallocate the vector.
        UiBatch& batch = batchFor(kind, texture, nullptr);
        // The fan stays within rect, so if both opposite corners are inside the clip rectangle, no
        // triangle needs cutting.
        const bool inside = clip_.contains(rect.min) && clip_.contains(rect.max());
        for (std::size_t i = 0; i + 2 < fan.count; i += 3) {
            const UiVertex a{fan.vertices[i].position, fan.vertices[i].uv, color};
            const UiVertex b{fan.vertices[i + 1].position, fan.vertices[i + 1].uv, color};
            const UiVertex c{fan.vertices[i + 2].position, fan.vertices[i + 2].uv, color};
            if (inside) {
                vertices_.insert(vertices_.end(), {a, b, c});
                batch.count += 3;
            } else {
                batch.count += addClippedTriangle(a, b, c);
            }
        }
        return;
    }
    // A sliced image without a sprite has no border pixels to map and falls through to the plain
    // quad.
    if (image.type() == Image::Type::Sliced && sprite) {
        addSliced(image, image.screenRect(), color);
        return;
    }
    Rect rect = image.filledScreenRect();
    // Aspect fitting is for unfilled images here; the radial branch above does its own.
    if (!filled && sprite && image.preserveAspect()) rect = fitAspect(rect, sprite->size());
    addQuad(rect, image.filledUvRect(), color, kind, texture, nullptr);
}

void UiGeometry::addSliced(const Image& image, const Rect& rect, const glm::vec4& color) {
    if (!drawable(rect)) return;
    const Sprite& sprite = *image.sprite();
    const Image::Border& b = image.border();
    // Border widths on screen: sprite pixels times the border scale and the canvas scale, cut
    // down in proportion where the rectangle is too small to hold both sides.
    const Canvas* canvas = image.canvas();
    const float toScreen = image.borderScale() * (canvas ? canvas->scaleFactor() : 1.f);
    glm::vec2 lo{b.left * toScreen, b.bottom * toScreen}, hi{b.right * toScreen, b.top * toScreen};
    for (int axis = 0; axis < 2; ++axis) {
        const float sum = lo[axis] + hi[axis];
        // Borders of 30 and 10 in a width of 20 sum to 40, so they become 15 and 5. The middle
        // part is then empty and addQuad() drops it. The uv cuts stay as they were, so the corners
        // are squeezed rather than cropped.
        if (sum > rect.size[axis] && sum > 0.f) {
            lo[axis] *= rect.size[axis] / sum;
            hi[axis] *= rect.size[axis] / sum;
        }
    }
    // The four cut positions on each axis bound three columns and three rows; us and vs hold the
    // matching texture positions.
    const float xs[4] = {rect.min.x, rect.min.x + lo.x, rect.max().x - hi.x, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + lo.y, rect.max().y - hi.y, rect.max().y};
    // uv: u right, v down from the sprite's top row.
    const glm::vec2 uv0 = sprite.uvMin(), uv1 = sprite.uvMax();
    // The uv span of one sprite pixel; the lower limit of 1 prevents division by a zero size.
    const glm::vec2 pixel = (uv1 - uv0) / glm::max(sprite.size(), glm::vec2(1.f));
    const float us[4] = {uv0.x, uv0.x + b.left * pixel.x, uv1.x - b.right * pixel.x, uv1.x};
    // v falls as y rises, so vs starts at the largest v to stay in step with ys.
    const float vs[4] = {uv1.y, uv1.y - b.bottom * pixel.y, uv0.y + b.top * pixel.y, uv0.y}; // bottom to top
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const Rect part{{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}};
            // vs[row + 1] is the upper edge and the smaller v, which makes it the top-left that
            // addQuad() expects.
            const Rect uv{{us[column], vs[row + 1]}, {us[column + 1] - us[column], vs[row] - vs[row + 1]}};
            addQuad(part, uv, color, UiTextureKind::Picture, sprite.texture(), nullptr);
        }
}

void UiGeometry::addText(const Text& text, Font& font, float pixelsPerUnit) {
    if (text.text().empty()) return;
    const glm::vec4 color = text.drawColor();
    if (color.a <= 0.f) return;
    const Rect rect = text.screenRect();
    const Canvas* canvas = text.canvas();
    const float size = float(text.fontSize()) * (canvas ? canvas->scaleFactor() : 1.f);
    const float density = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    // The atlas is chosen in drawable pixels, but layout() below gets the size in screen units and
    // scales the glyphs back. Size 20 at density 2 asks for 40; an atlas of pixel size 40 is then
    // laid out at scale 0.5.
    const GlyphAtlas* atlas = font.atlas(size * density);
    if (!atlas || !(size > 0.f)) return;
    layout_.layout(text.text(), *atlas, size, rect, text.horizontalAlignment(), text.verticalAlignment());
    for (const GlyphQuad& q : layout_.quads())
        addQuad(q.rect, Rect{q.uvMin, q.uvMax - q.uvMin}, color, UiTextureKind::Glyphs, nullptr, atlas);
}

void UiGeometry::addQuad(const Rect& fullRect, const Rect& fullUv, const glm::vec4& color, UiTextureKind kind,
                         const std::shared_ptr<const Texture>& texture, const GlyphAtlas* atlas) {
    if (!drawable(fullRect)) return;
    const Rect rect = fullRect.intersect(clip_);
    if (!drawable(rect)) return;
    // The part of the uv rectangle that stays (v runs down while screen y runs up).
    Rect uv = fullUv;
    if (rect != fullRect) {
        // Cutting a 100-unit rectangle with uv 0..1 at x = 25 gives a scale of 0.01, so uv.min.x
        // becomes 0.25 and the width 0.75. For v the offset is measured from the top edge, where v
        // starts.
        const glm::vec2 scale = fullUv.size / fullRect.size;
        uv.min.x = fullUv.min.x + (rect.min.x - fullRect.min.x) * scale.x;
        uv.min.y = fullUv.min.y + (fullRect.max().y - rect.max().y) * scale.y;
        uv.size = rect.size * scale;
    }
    // Requested only after both drawable() checks, so a quad that is clipped away leaves no empty
    // batch.
    UiBatch& batch = batchFor(kind, texture, atlas);
    const glm::vec2 lo = rect.min, hi = rect.max();
    const glm::vec2 uvTopLeft = uv.min, uvBottomRight = uv.max();
    const UiVertex bl{lo, {uvTopLeft.x, uvBottomRight.y}, color};
    const UiVertex br{{hi.x, lo.y}, uvBottomRight, color};
    const UiVertex tr{hi, {uvBottomRight.x, uvTopLeft.y}, color};
    const UiVertex tl{{lo.x, hi.y}, uvTopLeft, color};
    // Two triangles share the diagonal from bl to tr, both wound counter-clockwise with y up.
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    batch.count += 6;
}

std::uint32_t UiGeometry::addClippedTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Sutherland-Hodgman against the four edges; a triangle cut by a rectangle keeps at most 7 corners.
    std::array<UiVertex, 8> in{a, b, c}, out{};
    std::size_t n = 3;
    const glm::vec2 lo = clip_.min, hi = clip_.max();
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        // Edges 0 and 1 are the low and high x bounds, 2 and 3 the low and high y bounds.
        const int axis = edge / 2;
        const bool keepAbove = edge % 2 == 0; // edges 0, 2: x >= lo.x, y >= lo.y
        const float bound = keepAbove ? lo[axis] : hi[axis];
        auto inside = [&](const UiVertex& v) {
            return keepAbove ? v.position[axis] >= bound : v.position[axis] <= bound;
        };
        std::size_t m = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const UiVertex& p = in[i];
            const UiVertex& q = in[(i + 1) % n];
            // Each pass keeps the corners inside one edge and adds a point where a side crosses
            // it, so corner order is preserved for the next pass.
            if (inside(p)) out[m++] = p;
            if (inside(p) != inside(q) && m < out.size()) {
                // p and q lie on different sides of the bound, so the divisor is not zero. With
                // bound 10, p at 4 and q at 16, t is 6 / 12 = 0.5, and position and uv are both
                // taken halfway.
                const float t = (bound - p.position[axis]) / (q.position[axis] - p.position[axis]);
                out[m++] = UiVertex{glm::mix(p.position, q.position, t), glm::mix(p.uv, q.uv, t), p.color};
            }
        }
        in = out;
        n = m;
    }
    // A triangle entirely outside the clip ends with no corners, and the caller adds 0 to its
    // batch.
    if (n < 3) return 0;
    // The cut shape is convex, so a fan from its first corner covers it: 5 corners give 3
    // triangles, 9 vertices.
    for (std::size_t i = 1; i + 1 < n; ++i)
        vertices_.insert(vertices_.end(), {in[0], in[i], in[i + 1]});
    return std::uint32_t((n - 2) * 3);
}

// Only the last batch may be extended, since joining an earlier one would change the draw order.
// The returned reference holds until batches_ next grows or is cleared.
UiBatch& UiGeometry::batchFor(UiTextureKind kind, const std::shared_ptr<const Texture>& texture,
                              const GlyphAtlas* atlas) {
    if (!batches_.empty()) {
        UiBatch& last = batches_.back();
        if (last.kind == kind && last.texture == texture && last.atlas == atlas) return last;
    }
    UiBatch batch;
    batch.kind = kind;
    batch.texture = texture;
    batch.atlas = atlas;
    // Vertices for this batch must be appended next, without another batch opening in between, or
    // its range would cover the wrong ones.
    batch.first = std::uint32_t(vertices_.size());
    batches_.push_back(std::move(batch));
    return batches_.back();
}

} // namespace strike
