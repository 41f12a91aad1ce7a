/*
 * Builds sprites from a texture and a pixel rectangle, and converts that rectangle to texture
 * fractions. Construction goes through create, so each sprite holds a texture and a non-empty
 * rectangle inside it, which the UV divisions rely on.
 */
#include "platform/ui/Sprite.h"

#include "platform/core/Log.h"

#include <glm/common.hpp>

namespace strike {

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture, glm::vec2 pivot) {
    if (!texture) {
        Log::error("Sprite::create: no texture");
        return nullptr;
    }
    // The size is read here because the texture pointer is moved away in the next call.
    Rect whole{glm::vec2(0.f), glm::vec2(float(texture->width()), float(texture->height()))};
    return create(std::move(texture), whole, pivot);
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<const Texture> texture, const Rect& pixelRect,
                                       glm::vec2 pivot) {
    if (!texture) {
        Log::error("Sprite::create: no texture");
        return nullptr;
    }
    glm::vec2 limit(float(texture->width()), float(texture->height()));
    glm::vec2 lo = glm::clamp(pixelRect.min, glm::vec2(0.f), limit);
    // Both corners are clamped separately. In a 100x100 texture, a rectangle at (90, 90) sized
    // 20x20 becomes 90..100, size 10x10; one starting at x = 120 collapses to 100..100 and is
    // refused below.
    glm::vec2 hi = glm::clamp(pixelRect.max(), glm::vec2(0.f), limit);
    if (hi.x <= lo.x || hi.y <= lo.y) {
        Log::error("Sprite::create: rectangle of '", texture->name(), "' at (", pixelRect.min.x, ", ",
                   pixelRect.min.y, ") size (", pixelRect.size.x, ", ", pixelRect.size.y,
                   ") is empty inside the ", texture->width(), "x", texture->height(), " texture");
        return nullptr;
    }
    Rect clipped{lo, hi - lo};
    if (!(clipped == pixelRect))
        Log::warning("Sprite::create: rectangle of '", texture->name(), "' clipped to the ", texture->width(),
                     "x", texture->height(), " texture");
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), clipped, pivot));
}

glm::vec2 Sprite::uvMin() const {
    return rect_.min / glm::vec2(float(texture_->width()), float(texture_->height()));
}

glm::vec2 Sprite::uvMax() const {
    return rect_.max() / glm::vec2(float(texture_->width()), float(texture_->height()));
}

} // namespace strike
