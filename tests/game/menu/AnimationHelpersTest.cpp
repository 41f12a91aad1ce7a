// The small UI animation components on a fixed time step: the requested fade and its touch
// blocking, the fade-in of a label, the pulse, and the eased slide.

#include "menu/FadeInController.h"
#include "menu/FadeInOut.h"
#include "menu/FadeOutController.h"
#include "menu/LevelBtnAnimationController.h"
#include "menu/UIElementAnimationController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Steps small UI animation components one fixed frame at a time and checks the alpha, colour or
// position they leave behind. Each test builds its own rig, an engine with one canvas, and hangs a
// widget on it. Where the starting values matter, the test switches the widget off, adds and sets
// up its components, then switches it on, so that activation finds everything in place. Durations
// are checked by counting frames until a condition holds and multiplying by the step, within a
// tolerance of a few frames.
struct Rig {
    QuietLog quiet;
    Engine engine;
    GameObject& canvas = engine.scene().createObject("Canvas");
    Rig() { canvas.addComponent<Canvas>(); }
    GameObject& widget(const char* name) {
        GameObject& o = engine.scene().createObject(name, &canvas.transform());
        o.addComponent<RectTransform>();
        return o;
    }
    void tick(int frames = 1) { tickFrames(engine, frames); }
    // Frames until `done` holds, at most `limit`; -1 when it never did.
    int framesUntil(const std::function<bool()>& done, int limit = 600) {
        return tickUntil(engine, done, limit);
    }
};

TEST(FadeInOut, FadesToTheTargetExactlyAndBlocksTouchesOnlyAtTheEnds) {
    Rig rig;
    GameObject& layer = rig.widget("Fade");
    CanvasGroup& group = layer.addComponent<CanvasGroup>();
    group.setAlpha(0.f);
    group.setBlocksRaycasts(false);
    FadeInOut& fade = layer.addComponent<FadeInOut>();
    struct Step {
        float target;
        bool blocksAfter;
    };
    // In order: up, down, then halfway, which leaves blocking as the down fade left it.
    const Step steps[] = {{1.f, true}, {0.f, false}, {0.5f, false}};
    for (const Step& s : steps) {
        fade.SetAlpha(s.target, 0.15f);
        const int frames = rig.framesUntil([&] { return !fade.isFading(); });
        // The lower bound also catches a fade that never finishes, since framesUntil then gives
        // -1, which the upper bound alone would let through.
        ASSERT_GT(frames, 5) << "smooth-damp over 0.15 s takes a few frames";
        EXPECT_LT(frames, 60);
        // Exact equality on purpose: smooth damping only creeps towards its target, so the fade
        // has to put the alpha on it when it ends.
        EXPECT_EQ(group.alpha(), s.target);
        EXPECT_EQ(group.blocksRaycasts(), s.blocksAfter) << s.target;
    }
    // Half-way to 1 and then 0.5 again: blocking was switched on at 1 and stays on at 0.5.
    fade.SetAlpha(1.f, 0.15f);
    rig.framesUntil([&] { return !fade.isFading(); });
    fade.SetAlpha(0.5f, 0.15f);
    rig.framesUntil([&] { return !fade.isFading(); });
    EXPECT_EQ(group.alpha(), 0.5f);
    EXPECT_TRUE(group.blocksRaycasts());
}

TEST(FadeInOut, RequestDuringAFadeRedirectsItWithTheVelocityItHad) {
    Rig rig;
    GameObject& layer = rig.widget("Fade");
    layer.addComponent<CanvasGroup>().setAlpha(0.f);
    FadeInOut& fade = layer.addComponent<FadeInOut>();
    fade.SetAlpha(1.f, 0.15f);
    // Four frames leave the fade under way, as the same fade from 0 to 1 takes more than five in
    // the test above.
    rig.tick(4);
    const float velocity = fade.currentVelocity();
    ASSERT_GT(velocity, 0.f);
    fade.SetAlpha(0.f, 0.15f);
    // Compared before any further tick, so this shows that the request itself leaves the velocity
    // alone.
    EXPECT_EQ(fade.currentVelocity(), velocity);
    const float before = layer.getComponent<CanvasGroup>()->alpha();
    rig.tick();
    EXPECT_GT(layer.getComponent<CanvasGroup>()->alpha(), before)
        << "still rising for a moment: it carries on";
}

TEST(FadeInOut, UseStartResetsTheLayerAtSceneStart) {
    Rig rig;
    GameObject& layer = rig.widget("Fade");
    CanvasGroup& group = layer.addComponent<CanvasGroup>();
    layer.setActive(false);
    FadeInOut& fade = layer.addComponent<FadeInOut>();
    // Set while the layer is inactive, so the flag is already there when activation lets the
    // component start.
    fade.useStart = true;
    layer.setActive(true);
    rig.tick();
    EXPECT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(group.blocksRaycasts());
}

TEST(FadeInController, LabelFadesInToTheAlphaItHadAtPointNineAPerSecond) {
    Rig rig;
    GameObject& label = rig.widget("Label");
    label.setActive(false);
    Text& text = label.addComponent<Text>("Hello");
    text.setColor({0.2f, 0.4f, 0.6f, 0.8f});
    label.addComponent<FadeInController>();
    label.setActive(true);
    // Allows at most one frame of fading, 0.9 times the step, in case activation has already
    // advanced the alpha.
    EXPECT_LE(text.color().a, 0.9f * kFixedStep + 1e-6f) << "starts from transparent";
    const int frames = rig.framesUntil([&] { return text.color().a == 0.8f; });
    // 0.8 at 0.9 a second is about 0.89 s. A timeout gives -1 frames, a negative time that fails
    // here too.
    EXPECT_NEAR(frames * kFixedStep, 0.8f / 0.9f, 2 * kFixedStep);
    EXPECT_EQ(text.color().r, 0.2f) << "only the alpha moves";

    // Deactivated half-way, the next activation takes the partly faded alpha as its target.
    label.setActive(false);
    label.setActive(true);
    // Half a second at 60 frames a second brings the alpha to about 0.45, well short of 0.8.
    rig.tick(30);
    label.setActive(false);
    const float partial = text.color().a;
    ASSERT_LT(partial, 0.8f);
    label.setActive(true);
    // Two seconds would be ample to reach 0.8, so stopping at the partial value shows that the
    // target itself was lowered.
    rig.tick(120);
    EXPECT_EQ(text.color().a, partial);
}

TEST(FadeOutController, BlackCurtainVanishesInTwoSeconds) {
    Rig rig;
    GameObject& curtain = rig.widget("Curtain");
    curtain.setActive(false);
    Image& image = curtain.addComponent<Image>();
    curtain.addComponent<FadeOutController>();
    curtain.setActive(true);
    EXPECT_EQ(image.color().r, 0.f);
    const int frames = rig.framesUntil([&] { return image.color().a == 0.f; });
    EXPECT_NEAR(frames * kFixedStep, 2.f, 2 * kFixedStep);
}

TEST(LevelBtnAnimationController, PulseSwingsBetweenPointThreeAndOneWhileActive) {
    Rig rig;
    GameObject& button = rig.widget("Level");
    button.setActive(false);
    Image& image = button.addComponent<Image>();
    button.addComponent<LevelBtnAnimationController>();
    button.setActive(true);
    int lows = 0, highs = 0;
    float previous = image.color().a;
    for (int i = 0; i < 600; ++i) {
        rig.tick();
        const float a = image.color().a;
        ASSERT_GE(a, 0.3f);
        ASSERT_LE(a, 1.f);
        // A rate of 1.5 a second is 0.025 a frame at 60 frames a second, and crossing the range of
        // 0.7 takes about 0.47 s. The small extra term absorbs float rounding.
        EXPECT_LE(std::abs(a - previous), 1.5f * kFixedStep + 1e-5f);
        // Counts only frames that land exactly on an end, so a pulse that turned back just short
        // of 0.3 or 1 would leave the counts at zero.
        lows += a == 0.3f;
        highs += a == 1.f;
        previous = a;
    }
    // Ten seconds at about 0.47 s a swing: some twenty swings, touching both ends.
    EXPECT_GE(lows, 8);
    EXPECT_GE(highs, 8);

    // Deactivated, it holds; reactivated, it falls first from where it was.
    button.setActive(false);
    const float held = image.color().a;
    rig.tick(30);
    EXPECT_EQ(image.color().a, held);
    // A value between the ends can move either way, so the drop that follows shows the direction
    // chosen on activation; from 1 it could only fall.
    image.setColor({1.f, 1.f, 1.f, 0.9f});
    button.setActive(true);
    rig.tick();
    EXPECT_LT(image.color().a, 0.9f);
}

TEST(UIElementAnimationController, DefaultSlideOvershootsAndLandsAfterATenthOfASecond) {
    Rig rig;
    GameObject& element = rig.widget("Popup");
    element.setActive(false);
    auto& slide = element.addComponent<UIElementAnimationController>();
    slide.startPos = {-1280.f, 0.f, 0.f};
    slide.moveToPos = {0.f, 0.f, 0.f};
    element.setActive(true);
    RectTransform& rt = *element.getComponent<RectTransform>();
    EXPECT_EQ(rt.anchoredPosition().x, -1280.f);
    float highest = -1280.f;
    int frames = 0;
    // The position must equal the target exactly, so passing it during the overshoot does not
    // normally end the loop. The cap of 60 frames stops a slide that never lands from hanging the
    // test.
    while (rt.anchoredPosition() != glm::vec2(0.f) && frames < 60) {
        rig.tick();
        ++frames;
        // The overshoot is gone by the time the slide lands, so the peak has to be recorded on the
        // way.
        highest = std::max(highest, rt.anchoredPosition().x);
    }
    EXPECT_GT(highest, 0.f) << "ease-out-back passes the target before settling";
    // At 60 frames a second 0.1 s is 6 frames, so landing after 4 to 8 frames passes.
    EXPECT_NEAR(frames * kFixedStep, 0.1f, 2.5f * kFixedStep);
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(0.f));
}

} // namespace
} // namespace strike::test
