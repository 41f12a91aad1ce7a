// The CPU side of a frame — gathering meshes, effect triangles and UI triangles — reuses its
// storage: once a scene has been drawn, drawing it again allocates nothing.

#include "tests/support/AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/EffectGeometry.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SceneDrawList.h"
#include "platform/graphics/UiGeometry.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike {
namespace {

// Fills a scene with every kind of input the three builders take, runs one frame to let their
// buffers grow, then counts allocations over five identical frames. Nothing ticks in between, so
// the effects keep their age and each frame needs the same amount of storage.
TEST(SteadyFrame, RebuildingTheSameFrameAllocatesNothing) {
    if (!test::allocationCountingAvailable()) GTEST_SKIP() << "the sanitizer owns operator new";
    test::QuietLog quiet;
    Engine engine;
    GameObject& eye = engine.scene().createObject("Eye");
    Camera& camera = eye.addComponent<Camera>();
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Capsule, MeshShape::Sphere, MeshShape::Ramp};
    // The props stand in ten rows of twenty, x from -10 to 9 and z from 2 to 29. Every seventh is
    // half transparent, 29 in all, so both the opaque and the sorted transparent paths get work.
    for (int i = 0; i < 200; ++i) {
        GameObject& o = engine.scene().createObject("Prop");
        o.transform().setPosition({float(i % 20) - 10.f, 0.f, float(i / 20) * 3.f + 2.f});
        glm::vec4 color(1.f, 1.f, 1.f, i % 7 == 0 ? 0.5f : 1.f);
        o.addComponent<MeshRenderer>(shapes[i % 4], glm::vec3(0.8f, 1.8f, 0.8f), color);
    }
    VisualEffects& effects = VisualEffects::of(engine.scene());
    effects.tracer({0, 1, 1}, {0, 1, 30}, 1.f);
    effects.impactMark({0, 1, 30}, {0, 0, -1}, 1.f);
    effects.muzzleFlash({0, 1, 1}, {0, 0, 1}, 1.f);
    effects.explosion({3, 0, 10}, 2.f, 1.f);

    GameObject& canvas = engine.scene().createObject("Canvas");
    canvas.addComponent<Canvas>();
    // Two by two pixels of four bytes each make the 16 bytes.
    auto texture = Texture::fromPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    for (int i = 0; i < 10; ++i) {
        GameObject& o = engine.scene().createObject("Widget", &canvas.transform());
        o.addComponent<RectTransform>().setAnchoredPosition({float(i) * 50.f, 0.f});
        Image& image = o.addComponent<Image>();
        image.setSprite(Sprite::create(texture));
        image.setType(Image::Type::Filled);
        // Odd widgets take the radial fill and even ones the straight fill, so both ways of
        // cutting an image are measured.
        image.setFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Vertical);
        image.setFillAmount(0.7f);
        GameObject& label = engine.scene().createObject("Label", &o.transform());
        label.addComponent<RectTransform>().stretchToParent();
        label.addComponent<Text>("Ammo 30 / 90 — ready").setAlignment(TextAlignment::LowerRight);
    }
    std::unique_ptr<Font> font = Font::load(Font::kDefaultPath); // null without the font: texts skipped

    SceneDrawList meshes;
    EffectGeometry effectGeometry;
    UiDrawList uiList;
    UiGeometry ui;
    const glm::mat4 vp = camera.projectionMatrix(16.f / 9.f) * camera.viewMatrix();
    // One frame's work on objects that live outside the lambda; they have to persist between
    // calls, since fresh ones would start without storage and allocate again.
    auto frame = [&] {
        meshes.build(engine, vp, eye.transform().position(), 600.f);
        effectGeometry.clear();
        effectGeometry.add(effects, eye.transform().position());
        ui.build(uiList, font.get(), 1.f);
    };
    // The draw list belongs to platform/ui and is rebuilt outside the count.
    uiList.rebuild(engine);
    frame();
    // These checks keep the final zero meaningful: builders that produced nothing would allocate
    // nothing as well.
    ASSERT_GT(meshes.drawnCount(), 100u);
    ASSERT_FALSE(meshes.transparent().empty());
    ASSERT_FALSE(effectGeometry.glow().empty());
    ASSERT_GE(ui.batches().size(), 2u);

    // Counting starts only after the first frame and the checks, so the buffers' initial growth is
    // left out.
    test::AllocationCounter counter;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(counter.count(), 0);
}

} // namespace
} // namespace strike
