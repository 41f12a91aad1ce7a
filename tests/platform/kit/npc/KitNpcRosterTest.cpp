/*
 * Checks whom KitNpcRoster picks as the target of a searching character, how characters enter and
 * leave the roster, and how a patrol route looks up its waypoints. findClosestTarget writes its
 * pick into the searcher's own fields and returns whether it found one. A search without a result
 * leaves those fields as they were, so the tests clear them first. Characters from buildNpc are
 * already registered, and destroyed objects are given a frame to go.
 */
#include "NpcTestRig.h"

#include "platform/kit/KitPatrolRoute.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <glm/geometric.hpp>
#include <optional>

namespace strike::test {
namespace {

using KitNpcRosterTest = NpcRig;

// Factions 1, 2 and 3 are hostile to each other, and a target must be strictly closer than the
// range: B2 at 5 units is missed with a range of 5 and found with 5.01.
TEST_F(KitNpcRosterTest, ClosestTargetIsTheNearestCharacterOfAHostileFaction) {
    struct Case {
        const char* name;
        int faction;
        float range;
        const char* expected; // null: the target stays unset
    } cases[] = {
        {"faction 1 hunts 2 and 3", 1, 10.f, "B2"},      {"faction 2 hunts 1 and 3", 2, 10.f, "A1"},
        {"faction 3 hunts 1 and 2", 3, 10.f, "A1"},      {"other factions hunt nobody", 4, 10.f, nullptr},
        {"only closer than the range", 1, 5.f, nullptr}, {"faction 1 within a wider range", 1, 5.01f, "B2"},
    };
    settle();
    player->transform().setPosition({-8.f, 0.f, -8.f}); // far outside every range
    buildNpc("A1", {5.f, 0.f, 8.f}, 1);                 // 3 from the searcher
    Npc b = buildNpc("B2", {3.f, 0.f, 8.f}, 2);         // 5
    buildNpc("C3", {1.f, 0.f, 8.f}, 3);                 // 7
    // The nearest of all, so a search that ignored factions would pick it.
    Npc mate = buildNpc("Mate", {7.f, 0.f, 8.f}, 1);    // 1, takes the searcher's faction
    Npc searcher = buildNpc("Searcher", {8.f, 0.f, 8.f}, 1);
    b.character->eyeHeight = 1.3f;
    tick(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitNpcCharacter& s = *searcher.character;
        // Both change together, so the mate stays an ally in each case. The searcher's side is
        // also passed to the search as an argument.
        s.factionNum = mate.character->factionNum = c.faction;
        s.target = nullptr;
        s.TargetAIComponent = nullptr;
        const glm::vec3 at = searcher.object->transform().position();
        const bool found = roster->findClosestTarget(*searcher.object, s, at, c.range, c.faction);
        EXPECT_EQ(found, c.expected != nullptr);
        if (!c.expected) {
            EXPECT_EQ(s.target.get(), nullptr);
            continue;
        }
        GameObject* expected = scene().find(c.expected);
        ASSERT_NE(expected, nullptr);
        KitNpcCharacter* other = expected->getComponent<KitNpcCharacter>();
        EXPECT_EQ(s.target.get(), &expected->transform());
        EXPECT_EQ(s.TargetAIComponent.get(), other);
        EXPECT_FLOAT_EQ(s.targetEyeHeight, other->eyeHeight);
        // The remembered position is the target's eye, not its feet, so a later shot aims at that
        // height.
        const glm::vec3 eye = expected->transform().position() + glm::vec3(0.f, other->eyeHeight, 0.f);
        EXPECT_LT(glm::distance(s.lastVisibleTargetPosition, eye), 1e-5f);
    }
}

// The player competes with the characters by distance, but a sneaking player is found only within
// a reduced range. With the factor 0.4, a range of 10 shrinks to 4 and misses the player at 6,
// while 20 gives 8 and finds it. Prone, the range works out to 0.3 of the full one: 20 gives
// exactly 6, which is not closer, and 21 gives 6.3.
TEST_F(KitNpcRosterTest, PlayerIsTargetedByRangeStanceFactionAndHunting) {
    enum class Stance { Standing, Crouching, Prone };
    enum class Pick { Player, Candidate, Nothing };
    struct Case {
        const char* name;
        int faction;
        // Hunting overrides the range, the friendly faction and a nearer character.
        bool hunts;
        Stance stance;
        // A player that was heard is searched for at full range in spite of its stance.
        bool heard;
        float range;
        float candidateAt; // distance of a hostile character along +x; 0: none
        Pick pick;
    } cases[] = {
        // The player stands 6 units from the searcher; sneakRangeMod is 0.4.
        {"in range", 2, false, Stance::Standing, false, 10.f, 0.f, Pick::Player},
        {"out of range", 2, false, Stance::Standing, false, 6.f, 0.f, Pick::Nothing},
        {"crouching beyond the sneak range", 2, false, Stance::Crouching, false, 10.f, 0.f, Pick::Nothing},
        {"crouching within the sneak range", 2, false, Stance::Crouching, false, 20.f, 0.f, Pick::Player},
        {"prone at exactly its range", 2, false, Stance::Prone, false, 20.f, 0.f, Pick::Nothing},
        {"prone within its range", 2, false, Stance::Prone, false, 21.f, 0.f, Pick::Player},
        {"crouching but heard", 2, false, Stance::Crouching, true, 10.f, 0.f, Pick::Player},
        {"friendly never picks the player", 1, false, Stance::Standing, false, 10.f, 0.f, Pick::Nothing},
        {"hunter picks the player anywhere", 1, true, Stance::Standing, false, 1.f, 0.f, Pick::Player},
        {"hunter before a nearer character", 2, true, Stance::Standing, false, 10.f, 2.f, Pick::Player},
        {"nearer character", 2, false, Stance::Standing, false, 10.f, 3.f, Pick::Candidate},
        {"nearer player", 2, false, Stance::Standing, false, 10.f, 8.f, Pick::Player},
        {"crouching player, character beyond it", 2, false, Stance::Crouching, false, 10.f, 8.f,
         Pick::Candidate},
    };
    settle();
    Npc searcher = buildNpc("Searcher", {0.f, 0.f, 6.f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input->crouchHold = c.stance == Stance::Crouching;
        mover->setProne(c.stance == Stance::Prone);
        std::optional<Npc> candidate;
        // Picks a faction hostile to the searcher: 2 for a searcher of faction 1, otherwise 1.
        if (c.candidateAt > 0.f)
            candidate = buildNpc("Candidate", {c.candidateAt, 0.f, 6.f}, c.faction == 1 ? 2 : 1);
        // The stance needs a few frames to take hold; the checks below make sure that it did.
        tick(3);
        ASSERT_EQ(mover->crouched(), c.stance == Stance::Crouching);
        ASSERT_EQ(mover->prone(), c.stance == Stance::Prone);
        KitNpcCharacter& s = *searcher.character;
        s.target = nullptr;
        s.TargetAIComponent = nullptr;
        // A value no real eye height has, so a search that picks nothing can be seen to leave it
        // alone.
        s.targetEyeHeight = -1.f;
        s.huntPlayer = c.hunts;
        s.heardPlayer = c.heard;
        s.factionNum = c.faction;
        const glm::vec3 at = searcher.object->transform().position();
        // The ranges in the table are worked out for a player exactly 6 units away, so a drift
        // would spoil the cases at the limit.
        ASSERT_NEAR(glm::distance(at, player->transform().position()), 6.f, 1e-3f);
        roster->findClosestTarget(*searcher.object, s, at, c.range, c.faction);
        switch (c.pick) {
        case Pick::Player:
            EXPECT_EQ(s.target.get(), &player->transform());
            EXPECT_EQ(s.TargetAIComponent.get(), nullptr);
            EXPECT_FLOAT_EQ(s.targetEyeHeight, 0.25f * mover->capsuleHeight());
            break;
        case Pick::Candidate:
            EXPECT_EQ(s.target.get(), &candidate->object->transform());
            EXPECT_EQ(s.TargetAIComponent.get(), candidate->character);
            break;
        case Pick::Nothing:
            EXPECT_EQ(s.target.get(), nullptr);
            EXPECT_FLOAT_EQ(s.targetEyeHeight, -1.f);
            break;
        }
        // Left in place, the candidate would compete in the following cases.
        if (candidate) {
            scene().destroy(*candidate->object);
            tick(1);
        }
    }
}

TEST_F(KitNpcRosterTest, RegistryAddsOnceRemovesAndForgetsDestroyedOrInactiveCharacters) {
    settle();
    Npc a = buildNpc("A", {2.f, 0.f, 6.f}, 1);
    Npc b = buildNpc("B", {4.f, 0.f, 6.f}, 1);
    Npc searcher = buildNpc("Searcher", {0.f, 0.f, 6.f}, 2);
    roster->add(*a.character); // already registered by the fixture
    // Two characters and the searcher; adding one again makes no second entry.
    EXPECT_EQ(roster->size(), 3u);
    EXPECT_EQ(KitNpcRoster::find(scene()), roster);

    // A is nearer than B, 2 units against 4, so it would win if inactive characters counted.
    a.object->setActive(false);
    KitNpcCharacter& s = *searcher.character;
    // About 16 units from the searcher, outside the range of 10, which leaves only characters to
    // choose from.
    player->transform().setPosition({-8.f, 0.f, -8.f});
    tick(2);
    ASSERT_TRUE(
        roster->findClosestTarget(*searcher.object, s, searcher.object->transform().position(), 10.f, 2));
    EXPECT_EQ(s.TargetAIComponent.get(), b.character) << "an inactive character is no candidate";

    roster->remove(*b.character);
    roster->remove(*b.character); // not registered: nothing happens
    EXPECT_FALSE(roster->contains(*b.character));
    scene().destroy(*a.object);
    tick(1);
    // B was removed by hand, while A disappeared with its object without a call to remove. Only
    // the searcher is left.
    EXPECT_EQ(roster->size(), 1u);
    // The searcher is now the only entry and does not pick itself.
    s.target = nullptr;
    EXPECT_FALSE(
        roster->findClosestTarget(*searcher.object, s, searcher.object->transform().position(), 10.f, 2));
}

TEST_F(KitNpcRosterTest, FindLogsASceneWithoutTheManager) {
    scene().destroy(roster->gameObject());
    tick(1);
    Log::clear();
    EXPECT_EQ(KitNpcRoster::find(scene()), nullptr);
    EXPECT_TRUE(Log::contains("KitNpcRoster::find: scene"));
    Log::clear();
    // Passing false makes the lookup silent, for callers that can do without a roster.
    EXPECT_EQ(KitNpcRoster::find(scene(), false), nullptr);
    EXPECT_EQ(Log::count("KitNpcRoster"), 0u);
}

// A waypoint keeps its index for good. Destroying the middle one empties its slot and does not
// move the others, so indices held elsewhere stay valid.
TEST(KitPatrolRoute, ListsWaypointsInOrderAndReadsDestroyedOnesAsAbsent) {
    QuietLog quiet;
    Engine engine(1);
    Scene& scene = engine.scene();
    KitPatrolRoute& route = scene.createObject("Route").addComponent<KitPatrolRoute>();
    Transform* points[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = &scene.createObject("P" + std::to_string(i), &route.transform()).transform();
        route.add(*points[i]);
    }
    EXPECT_EQ(route.count(), 3u);
    EXPECT_EQ(route.at(1), points[1]);
    EXPECT_EQ(route.indexOf(points[2]), 2);
    // An index past the end or below zero gives null instead of failing.
    EXPECT_EQ(route.at(3), nullptr);
    EXPECT_EQ(route.at(-1), nullptr);
    scene.destroy(points[1]->gameObject());
    tickFrames(engine);
    EXPECT_EQ(route.at(1), nullptr);
    EXPECT_EQ(route.indexOf(points[0]), 0);
    // Slot 1 now reads as null, yet a search for null does not match it.
    EXPECT_EQ(route.indexOf(nullptr), -1);
}

} // namespace
} // namespace strike::test
