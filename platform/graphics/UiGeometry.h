#pragma once
// UiGeometry: this frame's UI as coloured, textured triangles in screen units (origin bottom-left,
// y up), built on the CPU from a UiDrawList in its draw order. Consecutive widgets that use the
// same texture share one batch. Images honour their sprite, preserveAspect and fill (horizontal,
// vertical, radial 360); texts are laid out with TextLayout from the font's atlas for their size;
// other graphics are flat rectangles of their colour. Each graphic is cut to the clip rectangle
// the draw list gives it (RectMask), on the CPU, so clipped widgets still batch together.
// Storage is reused between frames.

#include "platform/graphics/TextLayout.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace strike {

class Font;
class GlyphAtlas;
class Graphic;
class Image;
class Text;
class Texture;
class UiDrawList;

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv; // v down: 0 is the texture's top row
    glm::vec4 color;
};

enum class UiTextureKind : std::uint8_t {
    White,   // no texture: the vertex colour alone
    Picture, // an RGBA Texture
    Glyphs,  // a glyph atlas: coverage as alpha
};

struct UiBatch {
    UiTextureKind kind = UiTextureKind::White;
    std::shared_ptr<const Texture> texture; // Picture
    const GlyphAtlas* atlas = nullptr;      // Glyphs
    std::uint32_t first = 0;                // first vertex
    std::uint32_t count = 0;                // vertices, a multiple of 3
};

class UiGeometry {
public:
    UiGeometry();

    // `font` may be null (texts are then skipped). `pixelsPerUnit`: drawable pixels per screen
    // unit (above 1 on high-density displays), to rasterise text at its real size.
    void build(const UiDrawList& list, Font* font, float pixelsPerUnit);
    void clear();

    void addGraphic(const Graphic& graphic, Font* font, float pixelsPerUnit);
    void addImage(const Image& image);
    // The nine parts of a sliced image (corners at their size, edges and middle stretched).
    void addSliced(const Image& image, const Rect& rect, const glm::vec4& color);
    void addText(const Text& text, Font& font, float pixelsPerUnit);
    // A rectangle showing `uv` (v down: uv.min is the top-left) of the batch's texture.
    void addQuad(const Rect& rect, const Rect& uv, const glm::vec4& color, UiTextureKind kind,
                 const std::shared_ptr<const Texture>& texture, const GlyphAtlas* atlas);
    // What the add* calls cut their triangles to, in screen units; build() sets it per graphic.
    void setClip(const Rect& clip) { clip_ = clip; }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }

private:
    UiBatch& batchFor(UiTextureKind kind, const std::shared_ptr<const Texture>& texture,
                      const GlyphAtlas* atlas);
    // One triangle cut to the clip rectangle (a fan of up to five triangles); returns vertices added.
    std::uint32_t addClippedTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    TextLayout layout_;
    Rect clip_ = Rect::unbounded();
};

} // namespace strike
