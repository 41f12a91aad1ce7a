/*
 * Draws a list of UI batches from one shared vertex buffer, picking for each batch a texture and a
 * shader mode. draw() uploads the vertices, then fetches textures through two caches that fill on
 * first use, one for pictures and one for glyph atlases. create() must succeed before the first
 * draw(), since it makes the program, the vertex layout and the white fallback texture. The
 * picture cache holds weak references, so it does not keep a UI texture alive, and draw() sweeps
 * out dead entries at intervals.
 */
#include "platform/render/UiPass.h"

#include "platform/graphics/GlyphAtlas.h"
#include "platform/graphics/UiGeometry.h"
#include "platform/render/GlContext.h"
#include "platform/render/ShaderSources.h"
#include "platform/ui/Texture.h"

#include <algorithm>
#include <epoxy/gl.h>

namespace strike {

namespace {

// How often (frames) textures whose UI Texture has died are released.
constexpr std::uint32_t kReleaseInterval = 120;

// Leaves the new texture bound on the active unit, so callers must bind what they need afterwards.
GLuint makeTexture(int width, int height, GLenum format, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are tightly packed. A one-channel row 5 pixels wide takes 5 bytes, but the default
    // alignment of 4 would make GL step 8 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter expects mipmaps; none are uploaded here, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

} // namespace

UiPass::~UiPass() {
    // GL names can only be deleted with a context current, so without one the deletes are skipped.
    if (!glContextCurrent()) return;
    for (auto& [key, entry] : textures_)
        glDeleteTextures(1, &entry.id);
    for (auto& [atlas, id] : atlases_)
        glDeleteTextures(1, &id);
    if (white_) glDeleteTextures(1, &white_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

RenderStatus UiPass::create() {
    // On failure no GL object of this class has been made yet, and the zero ids tell the
    // destructor to skip them.
    if (RenderStatus s = program_.create("ui", shaders::kUiVertex, shaders::kUiFragment); !s) return s;
    screen_ = program_.uniform("uScreen");
    mode_ = program_.uniform("uMode");
    sampler_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so the buffer must be bound first.
    // draw() may later resize that buffer's storage without setting the attributes again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, GL_RGBA, white);
    return RenderStatus::success();
}

// The id is looked up first, so pixels are uploaded once per id and later changes to them are not
// picked up.
unsigned UiPass::textureFor(const std::shared_ptr<const Texture>& texture) {
    auto it = textures_.find(texture->id());
    if (it != textures_.end()) return it->second.id;
    // A blank texture holds no pixels; it is drawn as the transparent black it stands for.
    const std::vector<std::uint8_t> blank =
        texture->pixels().empty()
            ? std::vector<std::uint8_t>(std::size_t(texture->width()) * std::size_t(texture->height()) * 4)
            : std::vector<std::uint8_t>();
    GLuint id = makeTexture(texture->width(), texture->height(), GL_RGBA,
                            blank.empty() ? texture->pixels().data() : blank.data());
    // Stored as a weak reference, which is how releaseExpired() learns that the owner let go.
    textures_.emplace(texture->id(), CachedTexture{texture, id});
    return id;
}

unsigned UiPass::atlasTexture(const GlyphAtlas& atlas) {
    auto it = atlases_.find(&atlas);
    if (it != atlases_.end()) return it->second;
    // One byte of coverage per pixel goes in as a red-only texture, matching mode 2 of the UI
    // fragment shader.
    GLuint id = makeTexture(atlas.width(), atlas.height(), GL_RED, atlas.coverage().data());
    atlases_.emplace(&atlas, id);
    return id;
}

void UiPass::releaseExpired() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            // erase() returns the next valid iterator, so the loop advances only when nothing was
            // erased.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiPass::draw(const UiGeometry& geometry, glm::vec2 screen) {
    // Counted before the early return, so dead textures are released even while there is no UI to
    // draw.
    if (++frames_ % kReleaseInterval == 0) releaseExpired();
    const auto& vertices = geometry.vertices();
    if (vertices.empty() || screen.x <= 0.f || screen.y <= 0.f) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (vertices.size() > capacity_) {
        // Growing by half again avoids reallocating for each small increase: 3000 vertices reserve
        // 8192, and 10000 reserve 15000.
        capacity_ = std::max<std::size_t>(8192, vertices.size() * 3 / 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data());

    program_.use();
    GlProgram::set(screen_, screen);
    GlProgram::set(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended separately so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const UiBatch& batch : geometry.batches()) {
        if (batch.count == 0) continue;
        int mode = 0;
        // A batch without a picture or atlas stays in mode 0, which ignores the texture; white is
        // bound as a valid stand-by.
        GLuint texture = white_;
        if (batch.kind == UiTextureKind::Picture && batch.texture) {
            mode = 1;
            texture = textureFor(batch.texture);
        } else if (batch.kind == UiTextureKind::Glyphs && batch.atlas) {
            mode = 2;
            texture = atlasTexture(*batch.atlas);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        GlProgram::set(mode_, mode);
        glDrawArrays(GL_TRIANGLES, GLint(batch.first), GLsizei(batch.count));
    }
    // Puts back the ordinary blend function and the depth test for the passes that draw after this
    // one.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace strike
