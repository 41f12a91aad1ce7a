/*
 * Pins down when a Ref to an object, component or transform starts to read null. Destroying leaves
 * the target alive until the tick ends the frame, after which the Refs to it, a copied one
 * included, give null; replacing the active scene does the same to a Ref into the old one. The
 * cases therefore bind, destroy and tick in that order.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct Marker : Behaviour {};

TEST(Ref, ReadsNullAfterDestroyAndAfterASceneLoad) {
    Engine engine;
    GameObject& o = engine.scene().createObject("O");
    Ref<Marker> marker = o.addComponent<Marker>();
    Ref<GameObject> object = o;
    Ref<Transform> transform = o.transform();
    Ref<Marker> copy = marker;
    engine.scene().destroy(o);
    EXPECT_TRUE(marker && object && transform) << "alive until the end of the frame";
    engine.tick(kFrame);
    EXPECT_EQ(marker.get(), nullptr);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(transform.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);

    Ref<GameObject> inOldScene = engine.scene().createObject("Old");
    engine.setActiveScene(engine.createScene("New", 1));
    EXPECT_FALSE(inOldScene);
}

TEST(Ref, ReassigningToANewObjectAtARecycledAddressFollowsTheNewObject) {
    Engine engine;
    Ref<Marker> ref;
    // Objects of the same size are often given the same address again once freed.
    for (int i = 0; i < 8; ++i) {
        GameObject& o = engine.scene().createObject("O");
        Marker& m = o.addComponent<Marker>();
        ref = m;
        // A Ref that knew its target by address alone could mistake a new marker at a reused
        // address for the dead one.
        ASSERT_EQ(ref.get(), &m) << "iteration " << i;
        engine.scene().destroy(o);
        engine.tick(kFrame);
        EXPECT_EQ(ref.get(), nullptr);
    }
}

} // namespace
} // namespace strike::test
