// The singleton base: the look-up finds or creates the instance, the creation handler keeps the
// first and removes later ones, and after the application's quit the look-up refuses.

#include "menu/Singleton.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/CurrentPreferenceStore.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Each case uses its own type, so the statics of one case do not leak into another.
class LookupProbe : public Singleton<LookupProbe> {};
class KeeperProbe : public Singleton<KeeperProbe> {};
class QuitProbe : public Singleton<QuitProbe> {};

TEST(Singleton, LookUpFindsTheSceneObjectOrCreatesOneNamedAfterTheType) {
    QuietLog quiet;
    {
        Engine engine;
        EXPECT_FALSE(LookupProbe::HasInstance());
        LookupProbe* created = LookupProbe::Instance();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->gameObject().name(), "LookupProbe");
        EXPECT_TRUE(LookupProbe::HasInstance());
        EXPECT_EQ(LookupProbe::Instance(), created);
    }
    // A destroyed instance counts as absent; the next look-up finds what the new scene holds.
    EXPECT_TRUE(LookupProbe::IsDestroyed());
    Engine engine;
    GameObject& object = engine.scene().createObject("Holder");
    object.setActive(false);
    LookupProbe& placed = object.addComponent<LookupProbe>();
    object.setActive(true);
    tickFrames(engine);
    EXPECT_EQ(LookupProbe::Instance(), &placed);
    EXPECT_EQ(engine.scene().find("LookupProbe"), nullptr);
}

TEST(Singleton, CreationKeepsTheFirstAcrossLoadsAndRemovesLaterOnes) {
    QuietLog quiet;
    Engine engine;
    GameObject& first = engine.scene().createObject("First");
    KeeperProbe& kept = first.addComponent<KeeperProbe>();
    EXPECT_EQ(&first.scene(), &engine.persistentScene());
    GameObject& second = engine.scene().createObject("Second");
    second.addComponent<KeeperProbe>();
    tickFrames(engine);
    EXPECT_EQ(engine.scene().find("Second"), nullptr);
    EXPECT_EQ(KeeperProbe::Instance(), &kept);
}

TEST(Singleton, AfterTheApplicationQuitsTheLookUpReturnsNothingAndSaysWhy) {
    QuietLog quiet;
    auto store = PreferenceStore::inMemory();
    CurrentPreferenceStore currentStore(store.get());
    Engine engine;
    QuitProbe* probe = QuitProbe::Instance();
    ASSERT_NE(probe, nullptr);
    tickFrames(engine);
    Application::quit();
    EXPECT_TRUE(QuitProbe::applicationIsQuitting());
    EXPECT_FALSE(QuitProbe::HasInstance());
    EXPECT_TRUE(Log::contains("QuitProbe [Singleton] instance destroyed"));
    EXPECT_EQ(QuitProbe::Instance(), nullptr);
    EXPECT_TRUE(
        Log::contains("QuitProbe [Singleton] is already destroyed. Returning null. Please check HasInstance "
                      "first before accessing instance in destructor."));
    Application::resetQuit();
    EXPECT_TRUE(QuitProbe::applicationIsQuitting()) << "never reset";
}

} // namespace
} // namespace strike::test
