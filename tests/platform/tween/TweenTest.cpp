// Tweens on fixed 60 fps frames: every property lands exactly on its target at the duration,
// curves that overshoot do so on the way, time scale 0 halts them, destroyed objects end them
// silently, and a new tween of the same property replaces the running one.

#include "platform/tween/Tween.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace strike::test {
namespace {

class TweenFrames : public ::testing::Test {
protected:
    void ticks(int n) { tickFrames(engine, n); }
    QuietLog quiet;
    Engine engine;
    GameObject& object = engine.scene().createObject("Panel");
};

TEST_F(TweenFrames, EveryPropertyLandsExactlyOnItsTarget) {
    // Each case tweens one property from its start to 10 (in every component it has) over 0.5 s.
    auto& rect = object.addComponent<RectTransform>();
    float value = 0.f;
    struct Case {
        const char* name;
        std::function<TweenHandle()> start;
        std::function<float()> read; // the first component of the property
        std::function<bool()> exactlyTarget;
    };
    Transform& t = object.transform();
    const Case cases[] = {
        {"scale", [&] { return Tween::scale(t, glm::vec3(10.f), 0.5f); }, [&] { return t.localScale().x; },
         [&] { return t.localScale() == glm::vec3(10.f); }},
        {"local position", [&] { return Tween::localPosition(t, glm::vec3(10.f), 0.5f); },
         [&] { return t.localPosition().x; }, [&] { return t.localPosition() == glm::vec3(10.f); }},
        {"anchored position", [&] { return Tween::anchoredPosition(rect, glm::vec2(10.f), 0.5f); },
         [&] { return rect.anchoredPosition().x; },
         [&] { return rect.anchoredPosition() == glm::vec2(10.f); }},
        {"value",
         [&] { return Tween::value(rect, 0.f, 10.f, 0.5f, Ease::Linear, [&](float v) { value = v; }); },
         [&] { return value; }, [&] { return value == 10.f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float start = c.read();
        int completed = 0;
        TweenHandle h = c.start().onComplete([&] { ++completed; });
        ticks(15);
        EXPECT_NEAR(c.read(), start + (10.f - start) * 0.5f, 1e-4f); // linear: halfway at half time
        EXPECT_TRUE(h.active());
        ticks(14);
        EXPECT_FALSE(c.exactlyTarget());
        ticks(1);
        EXPECT_TRUE(c.exactlyTarget());
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.active());
        ticks(5);
        EXPECT_TRUE(c.exactlyTarget());
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenFrames, OutBackOvershootsThenLandsOnTheTargetAtTheDuration) {
    Transform& t = object.transform();
    Tween::scale(t, glm::vec3(2.f), 0.5f, Ease::OutBack);
    float highest = 0.f;
    for (int i = 0; i < 29; ++i) {
        ticks(1);
        highest = std::max(highest, t.localScale().x);
    }
    EXPECT_GT(highest, 2.05f);
    EXPECT_NE(t.localScale().x, 2.f);
    ticks(1);
    EXPECT_EQ(t.localScale(), glm::vec3(2.f));
}

TEST_F(TweenFrames, TimeScaleZeroHaltsUnlessTheTweenIgnoresIt) {
    Transform& t = object.transform();
    auto& other = engine.scene().createObject("Menu").transform();
    Tween::localPosition(t, glm::vec3(6, 0, 0), 1.f);
    Tween::localPosition(other, glm::vec3(6, 0, 0), 1.f).setIgnoreTimeScale();
    ticks(30);
    engine.clock().setTimeScale(0.f);
    ticks(120);
    EXPECT_NEAR(t.localPosition().x, 3.f, 1e-4f);
    EXPECT_EQ(other.localPosition().x, 6.f); // the menu tween ran on through the pause
    engine.clock().setTimeScale(1.f);
    ticks(30);
    EXPECT_EQ(t.localPosition().x, 6.f);
}

TEST_F(TweenFrames, DestroyedObjectEndsItsTweensSilently) {
    GameObject& doomed = engine.scene().createObject("Doomed");
    int completed = 0, values = 0;
    TweenHandle scale =
        Tween::scale(doomed.transform(), glm::vec3(3.f), 0.5f).onComplete([&] { ++completed; });
    auto& owner = doomed.addComponent<RectTransform>();
    TweenHandle value = Tween::value(owner, 0.f, 1.f, 0.5f, Ease::InOutSine, [&](float) { ++values; });
    ticks(10);
    EXPECT_EQ(values, 10);
    engine.scene().destroy(doomed);
    ticks(40);
    EXPECT_FALSE(scale.active());
    EXPECT_FALSE(value.active());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(values, 11); // the object lived to the end of the frame of its destroy, no longer
    scale.cancel();        // handles of dead tweens are harmless
    scale.setDelay(1.f).onComplete([] {});

    // A scene swap takes the runner with it; old handles read as inactive.
    TweenHandle gone = Tween::scale(object.transform(), glm::vec3(2.f), 1.f);
    engine.setActiveScene(engine.createScene("Next", 1));
    ticks(2);
    EXPECT_FALSE(gone.active());
}

TEST_F(TweenFrames, NewTweenOfTheSamePropertyReplacesTheOld) {
    Transform& t = object.transform();
    int firstDone = 0;
    TweenHandle first = Tween::scale(t, glm::vec3(3.f), 1.f).onComplete([&] { ++firstDone; });
    TweenHandle move = Tween::localPosition(t, glm::vec3(0, 4, 0), 1.f);
    ticks(30); // scale 2, position y 2
    TweenHandle second = Tween::scale(t, glm::vec3(0.f), 0.5f);
    EXPECT_FALSE(first.active());
    EXPECT_TRUE(move.active()); // another property is left alone
    ticks(15);
    EXPECT_NEAR(t.localScale().x, 1.f, 1e-4f); // from where the first left off, halfway to 0
    ticks(15);
    EXPECT_EQ(t.localScale(), glm::vec3(0.f));
    ticks(60);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(t.localPosition(), glm::vec3(0, 4, 0));

    // Value tweens never replace one another.
    int a = 0, b = 0;
    Tween::value(t, 0.f, 1.f, 0.1f, Ease::Linear, [&](float) { ++a; });
    Tween::value(t, 0.f, 1.f, 0.1f, Ease::Linear, [&](float) { ++b; });
    ticks(6);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(b, 6);
}

TEST_F(TweenFrames, DelayCancelAndChaining) {
    Transform& t = object.transform();
    int done = 0;
    TweenHandle h = Tween::scale(t, glm::vec3(5.f), 0.5f).setDelay(0.25f).onComplete([&] {
        ++done;
        Tween::localPosition(object.transform(), glm::vec3(1, 0, 0), 0.f); // chained, lands next frame
    });
    ticks(10);
    t.setLocalScale(glm::vec3(3.f)); // the start value is read when the delay is over
    ticks(5);
    EXPECT_EQ(t.localScale(), glm::vec3(3.f));
    ticks(15);
    EXPECT_NEAR(t.localScale().x, 4.f, 1e-4f);
    ticks(15);
    EXPECT_EQ(t.localScale(), glm::vec3(5.f));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.localPosition(), glm::vec3(0.f));
    ticks(1);
    EXPECT_EQ(t.localPosition(), glm::vec3(1, 0, 0));

    TweenHandle cancelled = Tween::scale(t, glm::vec3(1.f), 0.5f).onComplete([&] { ++done; });
    ticks(15);
    cancelled.cancel();
    float held = t.localScale().x;
    ticks(30);
    EXPECT_EQ(t.localScale().x, held);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(cancelled.active());
}

} // namespace
} // namespace strike::test
