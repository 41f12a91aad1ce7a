// Renderer costs: the CPU side of a frame (gathering the scene's meshes, building the HUD's
// triangles) without a display, and whole frames on the machine's GL (llvmpipe under Xvfb:
// `xvfb-run -a -s "-screen 0 1280x720x24" ./build/bench/render_bench`), skipped without a display.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SceneDrawList.h"
#include "platform/graphics/UiGeometry.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

namespace strike {
namespace {

// `count` objects on a 100 m square ahead of the camera: mostly boxes, some capsules (three
// draws each) and spheres, like a level with its characters and props.
Camera& buildScene(Engine& engine, int count) {
    Log::setEcho(false);
    GameObject& eye = engine.scene().createObject("Eye");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 3, -5});
    eye.transform().setEulerAngles({8, 0, 0});
    Camera& camera = eye.addComponent<Camera>();
    Random& random = engine.random();
    for (int i = 0; i < count; ++i) {
        GameObject& o = engine.scene().createObject("Prop");
        o.transform().setPosition(
            {random.range(-50.f, 50.f), random.range(0.f, 3.f), random.range(0.f, 100.f)});
        o.transform().setEulerAngles({0, random.range(0.f, 360.f), 0});
        MeshShape shape = i % 10 == 0 ? MeshShape::Capsule : i % 10 == 1 ? MeshShape::Sphere : MeshShape::Box;
        glm::vec4 color(random.value(), random.value(), random.value(), 1.f);
        o.addComponent<MeshRenderer>(shape, glm::vec3(0.8f, 1.8f, 0.8f), color);
    }
    return camera;
}

// A HUD of about forty widgets: bars, buttons and labels.
void buildHud(Engine& engine) {
    GameObject& canvas = engine.scene().createObject("HUD");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
        GameObject& o = engine.scene().createObject("Bar", &canvas.transform());
        auto& rt = o.addComponent<RectTransform>();
        rt.setAnchoredPosition({float(i % 5) * 200.f - 400.f, float(i / 5) * 120.f - 200.f});
        rt.setSizeDelta({180, 60});
        Image& image = o.addComponent<Image>();
        image.setColor({0.2f, 0.2f, 0.2f, 0.7f});
        image.setType(Image::Type::Filled);
        image.setFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
        image.setFillAmount(0.6f);
        GameObject& label = engine.scene().createObject("Label", &o.transform());
        label.addComponent<RectTransform>().stretchToParent();
        Text& text = label.addComponent<Text>("Ammo 30 / 90");
        text.setAlignment(TextAlignment::MiddleCenter);
    }
}

void SceneDrawListBuild(benchmark::State& state) {
    Engine engine;
    Camera& camera = buildScene(engine, int(state.range(0)));
    SceneDrawList list;
    const glm::mat4 vp = camera.projectionMatrix(16.f / 9.f) * camera.viewMatrix();
    const glm::vec3 eye = camera.transform().position();
    for (auto _ : state) {
        list.build(engine, vp, eye);
        benchmark::DoNotOptimize(list.drawnCount());
    }
    state.counters["drawn"] = double(list.drawnCount());
    state.counters["culled"] = double(list.culledCount());
}
BENCHMARK(SceneDrawListBuild)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void UiGeometryBuild(benchmark::State& state) {
    Engine engine;
    buildHud(engine);
    auto font = Font::load(Font::kDefaultPath);
    UiDrawList list;
    UiGeometry geometry;
    for (auto _ : state) {
        list.rebuild(engine);
        geometry.build(list, font.get(), 1.f);
        benchmark::DoNotOptimize(geometry.vertices().size());
    }
    state.counters["vertices"] = double(geometry.vertices().size());
}
BENCHMARK(UiGeometryBuild)->Unit(benchmark::kMicrosecond);

// One whole frame at 1280×720 with the HUD, waited for with glFinish so the GL work counts.
void RenderFrame(benchmark::State& state) {
    WindowSettings settings;
    settings.frameRateCap = 0;
    settings.vsync = false;
    settings.allowOffscreen = true;
    auto window = Window::create(settings);
    if (!window) {
        state.SkipWithError(window.error.c_str());
        return;
    }
    {
        Engine engine;
        buildScene(engine, int(state.range(0)));
        buildHud(engine);
        RendererSettings rs;
        rs.present = false;
        auto renderer = Renderer::install(engine, window.value.get(), rs);
        if (!renderer) {
            state.SkipWithError(renderer.error.c_str());
            return;
        }
        for (auto _ : state) {
            renderer.value->drawFrame();
            glFinish();
        }
        state.counters["drawn"] = double(renderer.value->stats().meshesDrawn);
        state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    }
}
BENCHMARK(RenderFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace strike

BENCHMARK_MAIN();
