#include "platform/graphics/UiGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/RadialFill.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

namespace strike {

namespace {

bool drawable(const Rect& r) {
    return std::isfinite(r.min.x) && std::isfinite(r.min.y) && std::isfinite(r.size.x) &&
           std::isfinite(r.size.y) && r.size.x > 0.f && r.size.y > 0.f;
}

// The largest rectangle of the sprite's aspect centred in `r`.
Rect fitAspect(const Rect& r, glm::vec2 spriteSize) {
    if (spriteSize.x <= 0.f || spriteSize.y <= 0.f) return r;
    float aspect = spriteSize.x / spriteSize.y;
    glm::vec2 size = r.size;
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    return Rect{r.center() - size * 0.5f, size};
}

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
    for (const Ref<Graphic>& ref : list.graphics()) {
        const Graphic* graphic = ref.get();
        if (graphic && graphic->isActiveAndEnabled()) addGraphic(*graphic, font, pixelsPerUnit);
    }
}

void UiGeometry::addGraphic(const Graphic& graphic, Font* font, float pixelsPerUnit) {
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
    const UiTextureKind kind = texture ? UiTextureKind::Picture : UiTextureKind::White;
    const bool filled = image.type() == Image::Type::Filled;

    if (filled && image.fillMethod() == Image::FillMethod::Radial360) {
        Rect rect = image.screenRect();
        if (sprite && image.preserveAspect()) rect = fitAspect(rect, sprite->size());
        if (!drawable(rect)) return;
        RadialFillTriangles fan = radialFill(rect, image.filledUvRect(), image.fillAmount(),
                                             radialStart(image.fillOrigin()), image.fillClockwise());
        if (fan.count == 0) return;
        UiBatch& batch = batchFor(kind, texture, nullptr);
        for (std::size_t i = 0; i < fan.count; ++i)
            vertices_.push_back({fan.vertices[i].position, fan.vertices[i].uv, color});
        batch.count += std::uint32_t(fan.count);
        return;
    }
    Rect rect = image.filledScreenRect();
    if (!filled && sprite && image.preserveAspect()) rect = fitAspect(rect, sprite->size());
    addQuad(rect, image.filledUvRect(), color, kind, texture, nullptr);
}

void UiGeometry::addText(const Text& text, Font& font, float pixelsPerUnit) {
    if (text.text().empty()) return;
    const glm::vec4 color = text.drawColor();
    if (color.a <= 0.f) return;
    const Rect rect = text.screenRect();
    const Canvas* canvas = text.canvas();
    const float size = float(text.fontSize()) * (canvas ? canvas->scaleFactor() : 1.f);
    const float density = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    const GlyphAtlas* atlas = font.atlas(size * density);
    if (!atlas || !(size > 0.f)) return;
    layout_.layout(text.text(), *atlas, size, rect, text.horizontalAlignment(), text.verticalAlignment());
    for (const GlyphQuad& q : layout_.quads())
        addQuad(q.rect, Rect{q.uvMin, q.uvMax - q.uvMin}, color, UiTextureKind::Glyphs, nullptr, atlas);
}

void UiGeometry::addQuad(const Rect& rect, const Rect& uv, const glm::vec4& color, UiTextureKind kind,
                         const std::shared_ptr<const Texture>& texture, const GlyphAtlas* atlas) {
    if (!drawable(rect)) return;
    UiBatch& batch = batchFor(kind, texture, atlas);
    const glm::vec2 lo = rect.min, hi = rect.max();
    const glm::vec2 uvTopLeft = uv.min, uvBottomRight = uv.max();
    const UiVertex bl{lo, {uvTopLeft.x, uvBottomRight.y}, color};
    const UiVertex br{{hi.x, lo.y}, uvBottomRight, color};
    const UiVertex tr{hi, {uvBottomRight.x, uvTopLeft.y}, color};
    const UiVertex tl{{lo.x, hi.y}, uvTopLeft, color};
    vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
    batch.count += 6;
}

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
    batch.first = std::uint32_t(vertices_.size());
    batches_.push_back(std::move(batch));
    return batches_.back();
}

} // namespace strike
