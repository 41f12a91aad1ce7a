// The renderer end to end: a real window (X11 or Xvfb, or SDL's offscreen EGL driver without a
// display), a small lit scene with UI, read back and checked pixel by pixel. Skipped when no GL
// 3.3 window can be opened at all.

#include "tests/support/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "tests/support/QuietLog.h"

#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace strike {
namespace {

// The window has the 16:9 shape of the 1280×720 canvas, so at this size one canvas unit covers
// half a pixel.
constexpr int kWidth = 640, kHeight = 360;

// The GL driver keeps allocations of its own past the context's end (shader variants compiled
// at draw time, context state), which the leak checker of a sanitizer build reports. While a
// window is open, leak tracking pauses; memory errors are still caught, and the renderer's CPU
// side runs under leak checks in the tests that need no window.
#if defined(__SANITIZE_ADDRESS__)
void pauseLeakChecks() { __lsan_disable(); }
// Disable and enable calls must be paired, so this runs exactly once for each pause.
void resumeLeakChecks() { __lsan_enable(); }
#else
// Empty versions let the fixture call both functions without its own preprocessor checks.
void pauseLeakChecks() {}
void resumeLeakChecks() {}
#endif

// The driver variable belongs to the whole process, so the test puts back its earlier state, set
// or unset, for the tests that follow.
TEST(Window, RefusesSdlsOffscreenFallbackUnlessAllowed) {
    const char* previous = SDL_getenv("SDL_VIDEODRIVER");
    // The value is copied because changing the variable may invalidate the pointer that SDL_getenv
    // returned.
    std::string saved = previous ? previous : "";
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings settings;
    settings.width = 64;
    settings.height = 64;
    auto refused = Window::create(settings);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("no display"), std::string::npos) << refused.error;
    settings.width = 0;
    EXPECT_NE(Window::create(settings).error.find("size 0x64 is not positive"), std::string::npos);
    if (previous)
        SDL_setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

// A refused install must also leave nothing registered, so that a later findService does not
// return a half-built renderer.
TEST(Renderer, RefusesToInstallWithoutAWindow) {
    Engine engine;
    RenderResult<Renderer*> result = Renderer::install(engine, nullptr);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("Renderer::install: no window"), std::string::npos);
    EXPECT_EQ(engine.findService<Renderer>(), nullptr);
}

// SetUp creates the window, then the engine, then installs the renderer into it, and TearDown goes
// the other way. Tests build a scene, draw it, and store the result of readPixels in `pixels` and
// `size`, which pixelOf and colorAt then use.
class RendererWindowTest : public ::testing::Test {
protected:
    // Leak tracking pauses before the window exists because creating it already brings in the
    // driver. `paused` is set at once since TearDown also runs when SetUp skips or fails, and it
    // must then resume tracking.
    void SetUp() override {
        pauseLeakChecks();
        paused = true;
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        // With no frame cap and no vsync, nothing paces the test's frames.
        settings.frameRateCap = 0;
        settings.vsync = false;
        settings.allowOffscreen = true; // SDL's EGL fallback renders the same without a display
        auto created = Window::create(settings);
        if (!created) GTEST_SKIP() << created.error;
        window = std::move(created.value);
        engine = std::make_unique<Engine>();
        auto installed = Renderer::install(*engine, window.get());
        ASSERT_TRUE(installed) << installed.error;
        renderer = installed.value;
    }
    void TearDown() override {
        engine.reset(); // the renderer's GL objects go while the context is alive
        window.reset();
        if (paused) resumeLeakChecks();
    }

    GameObject& box(const char* name, glm::vec3 position, glm::vec3 size, glm::vec4 color) {
        GameObject& o = engine->scene().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<MeshRenderer>(MeshShape::Box, size, color);
        return o;
    }
    // Anchors and pivot all sit at the parent's bottom-left corner, so `min` is the widget's own
    // bottom-left corner in canvas units, with y going up, and `size` is its full extent.
    template <class G> G& widget(GameObject& canvas, glm::vec2 min, glm::vec2 size) {
        GameObject& o = engine->scene().createObject("Widget", &canvas.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchors({0, 0}, {0, 0});
        rt.setPivot({0, 0});
        rt.setAnchoredPosition(min);
        rt.setSizeDelta(size);
        return o.addComponent<G>();
    }
    // Pixel (top row first) where a world point lands.
    glm::ivec2 pixelOf(const Camera& camera, glm::vec3 world) const {
        // The aspect ratio comes from `size`, which is zero until a test assigns the result of
        // readPixels, so that has to happen before the first call.
        glm::vec4 clip = camera.projectionMatrix(float(size.x) / float(size.y)) * camera.viewMatrix() *
                         glm::vec4(world, 1.f);
        glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps -1..1 to pixels and flips y, since clip space points up while rows count down. At
        // 640×360, the centre (0, 0) becomes pixel (320, 180).
        return {int((ndc.x + 1.f) * 0.5f * float(size.x)), int((1.f - ndc.y) * 0.5f * float(size.y))};
    }
    // Pixels are four bytes each in tightly packed rows: at width 640, pixel (1, 2) starts at byte
    // (2 * 640 + 1) * 4 = 5124. The point must lie inside `size`, as nothing here checks it.
    glm::vec3 colorAt(glm::ivec2 p) const {
        const std::uint8_t* px =
            pixels.data() + (std::size_t(p.y) * std::size_t(size.x) + std::size_t(p.x)) * 4;
        return glm::vec3(px[0], px[1], px[2]) / 255.f;
    }

    test::QuietLog quiet;
    bool paused = false;
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine;
    // Not owned here: the renderer goes away with the engine, so this pointer must not be used
    // after engine.reset().
    Renderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;
    glm::ivec2 size{0};
};

// One frame checks several things at once: mirroring by the red and blue boxes, lighting, fog,
// sky, UI placement, and the row order of the saved image.
TEST_F(RendererWindowTest, DrawsALitFoggedUnmirroredSceneWithUiOnTop) {
    RenderSettings& settings = RenderSettings::of(engine->scene());
    GameObject& eye = engine->scene().createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 2, -8});
    eye.transform().setEulerAngles({10, 0, 0});
    Camera& camera = eye.addComponent<Camera>();
    box("Floor", {0, -0.1f, 100}, {60, 0.2f, 240}, {0.45f, 0.5f, 0.4f, 1});
    box("Red, on the left", {-2, 0.5f, 0}, glm::vec3(1.f), {0.9f, 0.1f, 0.1f, 1});
    box("Blue, on the right", {2, 0.5f, 0}, glm::vec3(1.f), {0.1f, 0.2f, 0.9f, 1});
    // Centred at z = 330 with an edge of 40, this box has its near face at z = 310, the point
    // sampled for fog below. Its strong red would show if the fog did not cover it completely.
    box("Far, in the fog", {0, 20, 330}, glm::vec3(40.f), {0.9f, 0.1f, 0.1f, 1});
    GameObject& canvas = engine->scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    widget<Image>(canvas, {0, 0}, {200, 100}).setColor({1, 1, 0, 1});
    Text& title = widget<Text>(canvas, {340, 600}, {600, 100});
    title.setText("STRIKE OPS");
    title.setFontSize(72);
    title.setAlignment(TextAlignment::MiddleCenter);

    engine->tick(1.f / 60.f);
    EXPECT_EQ(renderer->stats().frames, 1u) << "drawn in the frame's render phase";
    // The four boxes are the only meshes; the image and the title are not counted.
    EXPECT_EQ(renderer->stats().meshesDrawn, 4u);
    size = renderer->readPixels(pixels);
    ASSERT_EQ(size, window->pixelSize());

    // The boxes' front faces are at z = -0.5, so the sampled point lies just behind the face, and
    // its pixel falls well inside the box's outline.
    glm::vec3 red = colorAt(pixelOf(camera, {-2, 0.5f, -0.45f}));
    glm::vec3 blue = colorAt(pixelOf(camera, {2, 0.5f, -0.45f}));
    EXPECT_GT(red.r, red.b + 0.2f) << "the red box shows on the left";
    EXPECT_GT(blue.b, blue.r + 0.2f) << "the blue box shows on the right";
    EXPECT_GT(red.r, 0.15f) << "lit, not black";
    glm::vec3 fogged = colorAt(pixelOf(camera, {0, 20, 310}));
    EXPECT_NEAR(fogged.r, settings.fogColor.r, 0.03f) << "beyond the fog's end only fog shows";
    EXPECT_NEAR(fogged.b, settings.fogColor.b, 0.03f);
    glm::vec3 sky = colorAt({size.x / 2, 2});
    // The sample is the image's centre at canvas (100, 50). At 640×360 that is x = 640 * 100 /
    // 1280 = 50 and y = 360 - 1 - 360 * 50 / 720 = 334, counted from the top.
    EXPECT_NEAR(sky.g, settings.skyColor.g, 0.01f);
    // The image covers the bottom-left 200×100 of a 1280×720 canvas.
    glm::vec3 image = colorAt({size.x * 100 / 1280, size.y - 1 - size.y * 50 / 720});
    // Adding 0.5 before the truncating conversion recovers the exact byte even if dividing and
    // multiplying by 255 gave 254.9999.
    EXPECT_EQ(glm::ivec3(image * 255.f + 0.5f), glm::ivec3(255, 255, 0));
    // The title's rectangle holds white ink, but not only ink.
    int ink = 0, total = 0;
    // The title spans canvas y 600 to 700 from the bottom, which is 20 to 120 from the top. At
    // 640×360 that gives rows 10 to 59 and columns 170 to 469, 15000 pixels in all, so the ink
    // count must lie between 375 and 7500.
    for (int y = size.y * 20 / 720; y < size.y * 120 / 720; ++y)
        for (int x = size.x * 340 / 1280; x < size.x * 940 / 1280; ++x, ++total)
            ink += glm::all(glm::greaterThan(colorAt({x, y}), glm::vec3(0.95f)));
    EXPECT_GT(ink, total / 40);
    EXPECT_LT(ink, total / 2);

    const std::string path = ::testing::TempDir() + "strike_render_scene.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    // Loading the file back and comparing every byte would expose a flipped image or swapped
    // channels as well as a wrong size.
    auto shot = Texture::load(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(glm::ivec2(shot->width(), shot->height()), size);
    EXPECT_EQ(shot->pixels(), pixels) << "the file holds the frame, top row first";
}

TEST_F(RendererWindowTest, DrawsEffectsAndReportsScreenshotFailures) {
    GameObject& eye = engine->scene().createObject("Eye");
    Camera& camera = eye.addComponent<Camera>();
    // A black background means that any brightness in the samples comes from the effects.
    camera.clear = CameraClear::SolidColor;
    camera.clearColor = {0, 0, 0, 1};
    VisualEffects& effects = VisualEffects::of(engine->scene());
    effects.muzzleFlash({0, 0, 3}, {0, 0, 1}, 1.f);
    effects.tracer({-3, -1, 10}, {3, -1, 10}, 1.f);
    engine->tick(1.f / 60.f);
    size = renderer->readPixels(pixels);
    // The camera keeps its default position and looks along +z. The samples are a point just in
    // front of the flash, the middle of the tracer, and a spot three units above the tracer that
    // must stay dark.
    EXPECT_GT(colorAt(pixelOf(camera, {0, 0, 3.05f})).r, 0.8f) << "the flash glows";
    EXPECT_GT(colorAt(pixelOf(camera, {0, -1, 10})).r, 0.5f) << "the tracer glows";
    EXPECT_LT(colorAt(pixelOf(camera, {0, 2, 10})).r, 0.05f) << "the clear colour around";

    EXPECT_NE(renderer->saveScreenshot("").error.find("empty path"), std::string::npos);
    RenderStatus unwritable = renderer->saveScreenshot("/nonexistent-dir/shot.png");
    EXPECT_FALSE(unwritable);
    EXPECT_NE(unwritable.error.find("/nonexistent-dir/shot.png"), std::string::npos);
}

// The first frames may allocate while buffers grow, so counting starts only after the scene has
// been drawn and the probe list has been built once.
TEST_F(RendererWindowTest, SteadyFramesAllocateNothing) {
    if (!test::allocationCountingAvailable()) GTEST_SKIP() << "the sanitizer owns operator new";
    GameObject& eye = engine->scene().createObject("Eye");
    eye.addComponent<Camera>();
    // Lays out five rows of ten crates: x runs from -5 to 4 and z from 4 to 12, in front of the
    // camera.
    for (int i = 0; i < 50; ++i)
        box("Crate", {float(i % 10) - 5.f, 0.f, float(i / 10) * 2.f + 4.f}, glm::vec3(0.8f),
            {0.6f, 0.5f, 0.3f, 1});
    VisualEffects::of(engine->scene()).tracer({0, 0, 1}, {0, 0, 20}, 5.f);
    GameObject& canvas = engine->scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    widget<Image>(canvas, {10, 10}, {100, 20})
        .setSprite(Sprite::create(Texture::fromPixels(1, 1, {9, 9, 9, 255})));
    widget<Text>(canvas, {10, 40}, {300, 40}).setText("Kills 3");
    engine->tick(1.f / 60.f);
    renderer->drawFrame();

    // Whatever platform/ui's draw-list rebuild allocates (once per frame) is its own; the rest of
    // the frame must allocate nothing.
    UiDrawList probe;
    // This first rebuild lets the probe grow its storage; the second one, under the counter,
    // measures the cost of a repeat.
    probe.rebuild(*engine);
    long uiListOwn = 0;
    {
        test::AllocationCounter counter;
        probe.rebuild(*engine);
        uiListOwn = counter.count();
    }
    test::AllocationCounter counter;
    // drawFrame is called directly instead of tick, so allocations made by the rest of the
    // engine's update are not counted.
    for (int i = 0; i < 5; ++i)
        renderer->drawFrame();
    // If one repeat rebuild makes 3 allocations, five frames must make exactly 15, so a single
    // extra one anywhere in drawing fails the test.
    EXPECT_EQ(counter.count(), 5 * uiListOwn);
}

// The key press is queued, read by pumpEvents and has taken effect once present returns, so the
// mode is checked only after both calls.
TEST_F(RendererWindowTest, F11TogglesFullscreenAtTheNextPresent) {
    const bool before = window->fullscreen();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F11;
    SDL_PushEvent(&press);
    window->pumpEvents();
    window->present();
    EXPECT_NE(window->fullscreen(), before);
    SDL_Event repeat = press;
    // SDL marks the key-down events of a held key with a nonzero repeat; everything else in this
    // event equals the first press.
    repeat.key.repeat = 1;
    SDL_PushEvent(&repeat);
    window->pumpEvents();
    window->present();
    EXPECT_NE(window->fullscreen(), before) << "a held key does not toggle again";
    // A refused cap must leave the old one in force, here the 0 chosen in SetUp, while 30 is
    // accepted.
    EXPECT_FALSE(window->setFrameRateCap(45));
    EXPECT_EQ(window->frameRateCap(), 0);
    EXPECT_TRUE(window->setFrameRateCap(30));
}

} // namespace
} // namespace strike
