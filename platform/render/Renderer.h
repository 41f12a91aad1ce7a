#pragma once
// Renderer: the engine service that draws a frame in FramePhase::Render — clear to the sky (or
// the camera's colour), the MeshRenderers of the active and persistent scenes from the main
// camera (sun Lambert, ambient, distance fog), the VisualEffects, then every Canvas's widgets on
// top — and presents it. It only reads the scene. It exists only with a Window: install() refuses
// without one, so headless runs simply have no Renderer. Text uses DejaVu Sans; without the font
// file texts are skipped (logged once).

#include "platform/core/Service.h"
#include "platform/graphics/Font.h"
#include "platform/render/RenderResult.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace strike {

class Engine;
class Window;
struct RendererParts;

struct RendererSettings {
    // Present (swap) after drawing each frame; off for tools that only read pixels back.
    bool present = true;
    // TrueType font for UI text.
    std::string fontPath = Font::kDefaultPath;
};

struct RenderStats {
    std::size_t meshesDrawn = 0;  // unit-mesh instances (a capsule counts three)
    std::size_t meshesCulled = 0; // outside the view
    std::size_t uiBatches = 0;
    std::size_t uiVertices = 0;
    std::uint64_t frames = 0;
};

class Renderer final : public Service {
public:
    // Adds the renderer to `engine`, drawing into `window` (which must outlive the engine's use
    // of it). Fails without a window or when the GL programs cannot be made.
    static RenderResult<Renderer*> install(Engine& engine, Window* window,
                                           const RendererSettings& settings = {});

    Renderer(Engine& engine, Window& window, std::unique_ptr<RendererParts> parts,
             const RendererSettings& settings);
    ~Renderer() override;

    void onPhase(FramePhase phase, Engine& engine) override;

    // Draws the current state of the scene into the back buffer without presenting it.
    void drawFrame();
    // Draws the current frame and writes it as a PNG (top row first). Fails with a message on an
    // empty path, a zero-sized window or a file that cannot be written.
    RenderStatus saveScreenshot(const std::string& path);
    // Draws the current frame and reads it back as RGBA8, top row first (reuses `out`).
    glm::ivec2 readPixels(std::vector<std::uint8_t>& out);

    const RenderStats& stats() const { return stats_; }
    Window& window() const { return *window_; }

private:
    void drawScene(glm::ivec2 pixels);
    void drawUi(glm::ivec2 pixels);

    Engine* engine_;
    Window* window_;
    std::unique_ptr<RendererParts> parts_;
    RendererSettings settings_;
    RenderStats stats_;
    std::vector<std::uint8_t> rowBuffer_;
};

} // namespace strike
