/*
 * Draws a frame from the engine's scenes into a window and can read that frame back as a picture.
 * install() checks its preconditions, builds the GPU passes and registers the renderer as an
 * engine service; from then on the Render phase drives it through onPhase(). A frame runs in a
 * fixed order: clear, meshes, effects, then the UI over them. The CPU lists in RendererParts are
 * refilled from the engine before the pass that draws them. readPixels() and saveScreenshot() draw
 * a frame of their own rather than relying on the last one presented.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/EffectGeometry.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/SceneDrawList.h"
#include "platform/graphics/UiGeometry.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/render/EffectPass.h"
#include "platform/render/MeshPass.h"
#include "platform/render/UiPass.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <cstring>
#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace strike {

// Everything the renderer keeps between frames: GPU passes and the CPU lists they draw.
struct RendererParts {
    MeshPass meshes;
    EffectPass effects;
    UiPass ui;
    SceneDrawList sceneList;
    EffectGeometry effectGeometry;
    UiDrawList uiList;
    UiGeometry uiGeometry;
    // Null when the font could not be loaded; the renderer still runs.
    std::unique_ptr<Font> font;
};

namespace {

// The active scene's settings win over the persistent scene's. The defaults are static so that the
// returned reference stays valid.
const RenderSettings& settingsOf(Engine& engine) {
    static const RenderSettings defaults;
    if (const RenderSettings* s = engine.scene().findService<RenderSettings>()) return *s;
    if (const RenderSettings* s = engine.persistentScene().findService<RenderSettings>()) return *s;
    return defaults;
}

} // namespace

RenderResult<Renderer*> Renderer::install(Engine& engine, Window* window, const RendererSettings& settings) {
    using Result = RenderResult<Renderer*>;
    if (!window) return Result::failure("Renderer::install: no window (a headless run draws nothing)");
    if (engine.findService<Renderer>())
        return Result::failure("Renderer::install: the engine already has one");
    // The passes create GL objects, so the context has to be current before any create() runs.
    if (!window->makeCurrent())
        return Result::failure("Renderer::install: the window's GL context cannot be made current");
    auto parts = std::make_unique<RendererParts>();
    // The braces run all three create() calls, in this order, before the loop looks at the
    // results, so the first failure in the list is the one reported. Returning destroys parts
    // while the context is still current, which lets the passes release what they made.
    for (RenderStatus status : {parts->meshes.create(), parts->effects.create(), parts->ui.create()})
        if (!status) return Result::failure(status.error);
    parts->font = Font::load(settings.fontPath);
    if (!parts->font)
        Log::warning("Renderer::install: no font at '", settings.fontPath, "'; texts are not drawn");
    Renderer& renderer = engine.addService<Renderer>(engine, *window, std::move(parts), settings);
    return Result::success(&renderer);
}

Renderer::Renderer(Engine& engine, Window& window, std::unique_ptr<RendererParts> parts,
                   const RendererSettings& settings)
    : engine_(&engine), window_(&window), parts_(std::move(parts)), settings_(settings) {}

// Defined here because destroying the unique_ptr needs the full RendererParts type, which the
// header does not have.
Renderer::~Renderer() = default;

void Renderer::onPhase(FramePhase phase, Engine&) {
    if (phase != FramePhase::Render) return;
    drawFrame();
    if (settings_.present) window_->present();
}

void Renderer::drawFrame() {
    const glm::ivec2 pixels = window_->pixelSize();
    // Returning here also keeps a zero height out of the aspect ratio below, and the frame is not
    // counted.
    if (pixels.x <= 0 || pixels.y <= 0) return; // minimised
    glViewport(0, 0, pixels.x, pixels.y);
    drawScene(pixels);
    drawUi(pixels);
    ++stats_.frames;
}

void Renderer::drawScene(glm::ivec2 pixels) {
    const RenderSettings& settings = settingsOf(*engine_);
    Camera* camera = Camera::main(*engine_);
    glm::vec4 clear(settings.skyColor, 1.f);
    if (camera && camera->clear == CameraClear::SolidColor) clear = camera->clearColor;
    // glClear honours the depth mask, so a mask left off would keep the last frame's depth.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Reset before the camera check, so a frame without a camera reports zero meshes instead of
    // the previous counts.
    stats_.meshesDrawn = stats_.meshesCulled = 0;
    if (!camera) return;

    const glm::mat4 viewProjection =
        camera->projectionMatrix(float(pixels.x) / float(pixels.y)) * camera->viewMatrix();
    const glm::vec3 eye = camera->transform().position();
    RendererParts& p = *parts_;
    // Pixels per world unit at distance 1: the projection's y scale times half the viewport.
    const float pixelsPerUnit = camera->projectionMatrix(1.f)[1][1] * 0.5f * float(pixels.y);
    // For example, a y scale of 1.5 on a viewport 1080 pixels high gives 1.5 * 0.5 * 1080 = 810
    // pixels per unit.
    p.sceneList.build(*engine_, viewProjection, eye, pixelsPerUnit);
    p.meshes.draw(p.sceneList, viewProjection, eye, settings);
    stats_.meshesDrawn = p.sceneList.drawnCount();
    stats_.meshesCulled = p.sceneList.culledCount();

    // The geometry object is reused from frame to frame, so it is emptied before both scenes add
    // their effects to it.
    p.effectGeometry.clear();
    for (Scene* scene : {&engine_->scene(), &engine_->persistentScene()})
        if (const VisualEffects* effects = VisualEffects::find(*scene)) p.effectGeometry.add(*effects, eye);
    // Comes after the meshes because effects are tested against the depth they wrote.
    p.effects.draw(p.effectGeometry, viewProjection);
}

void Renderer::drawUi(glm::ivec2 pixels) {
    RendererParts& p = *parts_;
    p.uiList.rebuild(*engine_);
    // Widgets lay out in the screen units input reports; the canvases agree on them.
    glm::vec2 screen =
        p.uiList.canvases().empty() ? glm::vec2(window_->size()) : p.uiList.canvases().front()->screenSize();
    // Guards the division below; the UI then uses one unit per pixel.
    if (screen.x <= 0.f || screen.y <= 0.f) screen = glm::vec2(pixels);
    // The last argument is pixels per screen unit: 2160 pixels over a screen 1080 units high gives
    // 2.
    p.uiGeometry.build(p.uiList, p.font.get(), float(pixels.y) / screen.y);
    p.ui.draw(p.uiGeometry, screen);
    stats_.uiBatches = p.uiGeometry.batches().size();
    stats_.uiVertices = p.uiGeometry.vertices().size();
}

// Draws a new frame without presenting it, because the back buffer's contents are undefined after
// a swap. The frame adds to stats_.frames like any other. A window without pixels gives an empty
// buffer and a size of 0 by 0.
glm::ivec2 Renderer::readPixels(std::vector<std::uint8_t>& out) {
    drawFrame();
    const glm::ivec2 size = window_->pixelSize();
    if (size.x <= 0 || size.y <= 0) {
        out.clear();
        return {0, 0};
    }
    const std::size_t row = std::size_t(size.x) * 4;
    out.resize(row * std::size_t(size.y));
    // Rows are written without padding, matching the row size computed above.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL reads bottom row first; pictures are stored top row first.
    rowBuffer_.resize(row);
    // Swaps rows from the outside in. For a height of 5 it exchanges 0 with 4 and 1 with 3, and
    // the middle row stays where it is.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = out.data() + std::size_t(y) * row;
        std::uint8_t* b = out.data() + std::size_t(size.y - 1 - y) * row;
        std::memcpy(rowBuffer_.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, rowBuffer_.data(), row);
    }
    // Alpha is every fourth byte, starting at index 3. Blending can leave other values there,
    // which would make the saved picture partly see-through.
    for (std::size_t i = 3; i < out.size(); i += 4)
        out[i] = 255;
    return size;
}

RenderStatus Renderer::saveScreenshot(const std::string& path) {
    if (path.empty()) return RenderStatus::failure("Renderer::saveScreenshot: empty path");
    std::vector<std::uint8_t> pixels;
    const glm::ivec2 size = readPixels(pixels);
    if (size.x <= 0 || size.y <= 0)
        return RenderStatus::failure("Renderer::saveScreenshot: the window has no pixels to save ('" + path +
                                     "')");
    // The last argument is the row stride in bytes, four per pixel; a result of 0 means the file
    // was not written.
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4))
        return RenderStatus::failure("Renderer::saveScreenshot: cannot write '" + path + "'");
    Log::info("Renderer::saveScreenshot: ", size.x, "x", size.y, " written to '", path, "'");
    return RenderStatus::success();
}

} // namespace strike
