// The HUD's fight feedback on the real HUD: a hit on the player lights the screen edge toward the
// shooter, stronger at lower health, and fades; low health shows the warning; the player's hits
// show the body or the head marker on the crosshair for a moment.

#include "gameplay/CombatFeedback.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/hud/HudRig.h"

#include <glm/trigonometric.hpp>

namespace strike::test {
namespace {

using Edge = CombatFeedback::Edge;

// The HUD with its feedback fed by a kit player whose eye looks along +z from the origin.
struct FeedbackRig : HudRig {
    GameObject& playerObject = engine.scene().createObject("Player");
    KitPlayer& player = playerObject.addComponent<KitPlayer>();
    GameObject& eyeObject = engine.scene().createObject("Eye");
    CombatFeedback& feedback = *ui.combatFeedback;

    FeedbackRig() {
        feedback.player = player;
        feedback.eye = &eyeObject.transform();
        ui.hudParent->setActive(true);
        tick();
    }
    // A shooter at `degrees` round from straight ahead (90 right), 10 units away, hits the player.
    void shotFrom(float degrees, float amount = 5.f) {
        GameObject& shooter = engine.scene().createObject("Shooter");
        const float a = glm::radians(degrees);
        shooter.transform().setPosition({std::sin(a) * 10.f, 0.f, std::cos(a) * 10.f});
        player.applyDamage(amount, &shooter.transform());
        tick();
    }
    // The edge lit most.
    Edge brightest() const {
        Edge best = Edge::Front;
        for (Edge e : {Edge::Front, Edge::Right, Edge::Behind, Edge::Left})
            if (feedback.edgeAlpha(e) > feedback.edgeAlpha(best)) best = e;
        return best;
    }
};

TEST(CombatFeedback, AHitLightsTheEdgeTowardTheShooterAndFades) {
    struct Case {
        float degrees;
        Edge lit;
    };
    for (const Case& c : {Case{0.f, Edge::Front}, Case{90.f, Edge::Right}, Case{180.f, Edge::Behind},
                          Case{-90.f, Edge::Left}, Case{-60.f, Edge::Left}}) {
        SCOPED_TRACE(c.degrees);
        FeedbackRig rig;
        for (Edge e : {Edge::Front, Edge::Right, Edge::Behind, Edge::Left})
            EXPECT_EQ(rig.feedback.edgeAlpha(e), 0.f) << "dark before any hit";
        rig.shotFrom(c.degrees);
        EXPECT_EQ(rig.brightest(), c.lit);
        EXPECT_GT(rig.feedback.edgeAlpha(c.lit), 0.3f);
        EXPECT_TRUE(rig.feedback.edges[c.lit]->gameObject().activeSelf());
        rig.tick(static_cast<int>(CombatFeedback::kFlashSeconds / kDt) + 1);
        EXPECT_EQ(rig.feedback.edgeAlpha(c.lit), 0.f);
        EXPECT_FALSE(rig.feedback.edges[c.lit]->gameObject().activeSelf());
    }
}

TEST(CombatFeedback, TheFlashIsStrongerAsHealthFallsAndLowHealthWarns) {
    FeedbackRig rig;
    rig.shotFrom(0.f, 10.f); // 90 left
    const float healthy = rig.feedback.edgeAlpha(Edge::Front);
    EXPECT_FALSE(rig.feedback.lowHealthWarning->gameObject().activeInHierarchy());
    rig.shotFrom(0.f, 70.f); // 20 left
    EXPECT_GT(rig.feedback.edgeAlpha(Edge::Front), healthy);
    EXPECT_TRUE(rig.feedback.lowHealthWarning->gameObject().activeInHierarchy());
    EXPECT_EQ(rig.feedback.lowHealthWarning->text(), "LOW HEALTH");
    rig.shotFrom(0.f, 50.f); // dead: no warning over the game-over panel
    EXPECT_FALSE(rig.feedback.lowHealthWarning->gameObject().activeInHierarchy());
}

TEST(CombatFeedback, BodyAndHeadHitsShowTheirOwnMarkerForAMoment) {
    for (const bool head : {false, true}) {
        SCOPED_TRACE(head ? "head" : "body");
        FeedbackRig rig;
        GameObject& shown = head ? *rig.feedback.headMarker : *rig.feedback.bodyMarker;
        GameObject& other = head ? *rig.feedback.bodyMarker : *rig.feedback.headMarker;
        EXPECT_FALSE(shown.activeSelf());
        rig.ui.showHitMarker(head);
        rig.tick();
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_FALSE(other.activeSelf());
        rig.tick(static_cast<int>(CombatFeedback::kMarkerSeconds / kDt) + 1);
        EXPECT_FALSE(shown.activeSelf());
    }
}

} // namespace
} // namespace strike::test
