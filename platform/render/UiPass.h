#pragma once
// UiPass: draws UiGeometry over the 3D picture — depth off, alpha blending on, one draw per
// batch. Keeps a GL texture per UI Texture (uploaded once, keyed by Texture::id(), released
// once the Texture is gone) and per glyph atlas. Needs the renderer's GL context for its life.

#include "platform/render/GlProgram.h"
#include "platform/render/RenderResult.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>

namespace strike {

class GlyphAtlas;
class Texture;
class UiGeometry;

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    RenderStatus create();
    // `screen`: the size in screen units the geometry was laid out for (maps to the viewport).
    void draw(const UiGeometry& geometry, glm::vec2 screen);

    std::size_t cachedTextureCount() const { return textures_.size(); }

private:
    struct CachedTexture {
        std::weak_ptr<const Texture> source;
        unsigned id = 0;
    };
    unsigned textureFor(const std::shared_ptr<const Texture>& texture);
    unsigned atlasTexture(const GlyphAtlas& atlas);
    void releaseExpired();

    GlProgram program_;
    unsigned vao_ = 0, buffer_ = 0, white_ = 0;
    std::size_t capacity_ = 0; // vertices
    int screen_ = -1, mode_ = -1, sampler_ = -1;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::unordered_map<const GlyphAtlas*, unsigned> atlases_;
    std::uint32_t frames_ = 0;
};

} // namespace strike
