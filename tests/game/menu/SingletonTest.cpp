// The singleton base: the look-up finds or creates the instance, the creation handler keeps the
// first and removes later ones, and after the application's quit the look-up refuses.

#include "menu/Singleton.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

namespace strike::test {
namespace {

// Each case uses its own type, so the statics of one case do not leak into another.
class LookupProbe : public Singleton<LookupProbe> {};
class KeeperProbe : public Singleton<KeeperProbe> {};
class QuitProbe : public Singleton<QuitProbe> {};

TEST(Singleton, LookUpFindsTheSceneObjectOrCreatesOneNamedAfterTheType) {
    Log::setEcho(false);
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
    engine.tick(1.f / 60.f);
    EXPECT_EQ(LookupProbe::Instance(), &placed);
    EXPECT_EQ(engine.scene().find("LookupProbe"), nullptr);
}

TEST(Singleton, CreationKeepsTheFirstAcrossLoadsAndRemovesLaterOnes) {
    Log::setEcho(false);
    Engine engine;
    GameObject& first = engine.scene().createObject("First");
    KeeperProbe& kept = first.addComponent<KeeperProbe>();
    EXPECT_EQ(&first.scene(), &engine.persistentScene());
    GameObject& second = engine.scene().createObject("Second");
    second.addComponent<KeeperProbe>();
    engine.tick(1.f / 60.f);
    EXPECT_EQ(engine.scene().find("Second"), nullptr);
    EXPECT_EQ(KeeperProbe::Instance(), &kept);
}

TEST(Singleton, AfterTheApplicationQuitsTheLookUpReturnsNothingAndSaysWhy) {
    Log::setEcho(false);
    Log::clear();
    auto store = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(store.get());
    Engine engine;
    QuitProbe* probe = QuitProbe::Instance();
    ASSERT_NE(probe, nullptr);
    engine.tick(1.f / 60.f);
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
    PreferenceStore::setCurrent(nullptr);
}

} // namespace
} // namespace strike::test
