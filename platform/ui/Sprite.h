#pragma once
// Sprite: a rectangle of a Texture with a pivot, what an Image shows. The rectangle is in texture
// pixels measured from the picture's top-left corner (x right, y down), like the file's rows; the
// pivot is a 0..1 fraction of the rectangle.

#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

#include <memory>
#include <string>

namespace strike {

class Sprite {
public:
    // The whole texture; nullptr (with a log line) for a null texture.
    static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture,
                                          glm::vec2 pivot = glm::vec2(0.5f));
    // Part of the texture; a rectangle reaching outside it is clipped to the texture (logged), an
    // empty one is refused.
    static std::shared_ptr<Sprite> create(std::shared_ptr<const Texture> texture, const Rect& pixelRect,
                                          glm::vec2 pivot = glm::vec2(0.5f));

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    glm::vec2 pivot() const { return pivot_; }
    // Size in pixels; an Image's native size.
    glm::vec2 size() const { return rect_.size; }
    // rect() divided by the texture size: u right, v down from the top row.
    glm::vec2 uvMin() const;
    glm::vec2 uvMax() const;
    const std::string& name() const { return texture_->name(); }

private:
    Sprite(std::shared_ptr<const Texture> texture, const Rect& rect, glm::vec2 pivot)
        : texture_(std::move(texture)), rect_(rect), pivot_(pivot) {}

    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    glm::vec2 pivot_;
};

} // namespace strike
