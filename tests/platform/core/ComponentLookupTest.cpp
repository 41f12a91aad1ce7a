/*
 * Checks that component lookup by type gives the same answer as dynamic_cast for exact, derived
 * and interface types, after components are destroyed, and on clones of a template. A helper walks
 * an object's component list to work out the expected answer, and the tests compare addresses, so
 * finding an equal but different component counts as a failure. Each test builds its own Engine
 * and hangs small marker components on objects in its scene.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace strike::test {
namespace {

// A small family of component types: a base, two levels of derived types, an interface that a
// type implements beside its component base (so its part sits at an offset), and an unrelated one.
class Weapon : public Behaviour {
public:
    int damage = 1;
};
class Rifle : public Weapon {};
class Sniper final : public Rifle {};
class Speaker {
public:
    virtual ~Speaker() = default;
    virtual std::string say() const = 0;
    // Read through a Speaker pointer, this gives 3 if the pointer was shifted to the Speaker part
    // of a Radio; an unshifted pointer would read some other memory.
    int volume = 3;
};
class Radio final : public Behaviour, public Speaker {
public:
    std::string say() const override { return "over"; }
};
class Medkit final : public Behaviour {};

// The first component in list order that casts to T is the expected answer, so order matters when
// several match. Two nulls also agree, which makes this a check that a type the object lacks is
// reported as absent.
template <class T> bool sameAsDynamicCast(GameObject& object) {
    T* expected = nullptr;
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
            expected = t;
            break;
        }
    return object.getComponent<T>() == expected;
}

TEST(ComponentLookup, FindsExactDerivedAndInterfaceTypesAsDynamicCastDoes) {
    Engine engine;
    GameObject& a = engine.scene().createObject("A");
    a.addComponent<Medkit>();
    Sniper& sniper = a.addComponent<Sniper>();
    Radio& radio = a.addComponent<Radio>();
    GameObject& b = engine.scene().createObject("B");
    b.addComponent<Rifle>();

    // Asked twice each: once to learn, once from the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(sameAsDynamicCast<Weapon>(a));
        EXPECT_TRUE(sameAsDynamicCast<Rifle>(a));
        EXPECT_TRUE(sameAsDynamicCast<Sniper>(a));
        EXPECT_TRUE(sameAsDynamicCast<Speaker>(a));
        EXPECT_TRUE(sameAsDynamicCast<Radio>(a));
        EXPECT_TRUE(sameAsDynamicCast<Medkit>(a));
        EXPECT_TRUE(sameAsDynamicCast<Weapon>(b));
        EXPECT_TRUE(sameAsDynamicCast<Sniper>(b));
        EXPECT_TRUE(sameAsDynamicCast<Speaker>(b));
        EXPECT_TRUE(sameAsDynamicCast<Medkit>(b));
        EXPECT_EQ(a.getComponent<Weapon>(), &sniper);
        EXPECT_EQ(a.getComponent<Transform>(), &a.transform());
        // The static_cast shifts the address to the Speaker part, which is what the lookup must
        // return. ASSERT stops the test on a mismatch, before the lines below dereference the
        // result.
        ASSERT_EQ(a.getComponent<Speaker>(), static_cast<Speaker*>(&radio));
        EXPECT_EQ(a.getComponent<Speaker>()->say(), "over") << "the interface part is found at its offset";
        EXPECT_EQ(a.getComponent<Speaker>()->volume, 3);
        EXPECT_EQ(b.getComponent<Sniper>(), nullptr) << "a base is not taken for a derived type";
    }
}

TEST(ComponentLookup, SkipsDestroyedComponentsAndFindsTheNextOne) {
    Engine engine;
    GameObject& object = engine.scene().createObject("Crate");
    Rifle& first = object.addComponent<Rifle>();
    Sniper& second = object.addComponent<Sniper>();
    ASSERT_EQ(object.getComponent<Weapon>(), &first);

    // Destruction waits for the end of a frame, so the tick must come before the lookups that
    // expect the next match.
    engine.scene().destroy(first);
    engine.tick(1.f / 60.f);
    EXPECT_EQ(object.getComponent<Weapon>(), &second);
    EXPECT_EQ(object.getComponent<Rifle>(), &second);

    engine.scene().destroy(second);
    engine.tick(1.f / 60.f);
    EXPECT_EQ(object.getComponent<Weapon>(), nullptr);
    std::vector<Weapon*> all;
    object.getComponentsInChildren<Weapon>(all, true);
    EXPECT_TRUE(all.empty());
}

TEST(ComponentLookup, CollectsDerivedTypesInChildrenAndAnswersForClones) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& tmpl = scene.templates().createObject("Squad");
    tmpl.addComponent<Rifle>().damage = 7;
    GameObject& child = scene.templates().createObject("Scout", &tmpl.transform());
    child.addComponent<Radio>();
    child.addComponent<Sniper>();

    GameObject& clone = scene.instantiate(tmpl);
    std::vector<Weapon*> weapons;
    clone.getComponentsInChildren<Weapon>(weapons, true);
    // The Rifle on the root and the Sniper on the child count; the Radio is no Weapon. ASSERT
    // guards the indexing below.
    ASSERT_EQ(weapons.size(), 2u);
    EXPECT_EQ(weapons[0]->damage, 7);
    EXPECT_EQ(&weapons[0]->gameObject(), &clone);
    EXPECT_NE(dynamic_cast<Sniper*>(weapons[1]), nullptr);
    EXPECT_NE(&weapons[1]->gameObject(), &child) << "the clone's own child, not the template's";

    Speaker* speaker = clone.getComponentInChildren<Speaker>(true);
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->say(), "over");
    EXPECT_EQ(clone.getComponentInChildren<Medkit>(true), nullptr);
}

} // namespace
} // namespace strike::test
