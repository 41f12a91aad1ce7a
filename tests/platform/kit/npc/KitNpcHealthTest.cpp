/*
 * Applies damage straight to KitNpcHealth, without a gun, and checks what follows for the
 * character. The fixture builds victims with known initial hit points and counts their death
 * callbacks. The tests go through the damage multiplier, the change of target after a hit, death
 * and the refusal of bad input. Damage takes effect inside applyDamage, so most checks follow it
 * directly; frames are stepped mainly to let a dead body fall.
 */
#include "NpcTestRig.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"

#include <vector>

namespace strike::test {
namespace {

// The two counters are shared by all victims of a test, so a test that kills one per case has to
// reset them itself.
class KitNpcHealthTest : public NpcRig {
protected:
    // A character with 100 initial hit points and the kill report counted.
    Npc victim(const std::string& name, int faction = 2) {
        Npc n = buildNpc(name, {0.f, 0.f, 6.f}, faction);
        // The initial hit points are taken when the component is enabled. Assigning 100 between
        // switching it off and on makes 100 the base for the percentage rule as well as the
        // current value.
        n.health->setEnabled(false);
        n.health->hitPoints = 100.f;
        n.health->setEnabled(true);
        n.health->killReport = [this](Transform& t) { reports.push_back(&t); };
        n.health->onDeath = [this](KitNpcHealth&) { ++deaths; };
        return n;
    }
    // The attacker's transform and the by-player flag agree here. Tests that need another
    // combination call applyDamage themselves.
    void hitByPlayer(Npc& n, float amount, bool explosion = false) {
        n.health->applyDamage(amount, {0.f, 0.f, 1.f}, player->transform().position(), &player->transform(),
                              true, explosion, nullptr, 0.f);
    }
    std::vector<Transform*> reports;
    int deaths = 0;
};

// The factor of 32 needs all four conditions: the player behind, a melee weapon in hand, the hit
// made by the player, and no explosion. Four of the cases break one condition each and lose just
// the plain 2 points. With all met, 2 becomes 64 and leaves 36, while 3.2 becomes 102.4 and leaves
// 0, since hit points do not go negative.
TEST_F(KitNpcHealthTest, PlayersMeleeHitFromBehindDealsThirtyTwoTimesUnlessThePlainHitKills) {
    struct Case {
        const char* name;
        bool behind;
        bool meleeWeapon;
        bool byPlayer;
        bool explosion;
        float amount;
        float left;
    } cases[] = {
        {"melee from behind", true, true, true, false, 2.f, 36.f},
        {"melee from behind, multiplied past death", true, true, true, false, 3.2f, 0.f},
        {"melee from behind that kills anyway", true, true, true, false, 100.f, 0.f},
        {"melee from the front", false, true, true, false, 2.f, 98.f},
        {"gun from behind", true, false, true, false, 2.f, 98.f},
        {"another character from behind", true, true, false, false, 2.f, 98.f},
        {"explosion from behind", true, true, true, true, 2.f, 98.f},
    };
    settle();
    KitWeapon* weapon = rack->currentWeapon();
    ASSERT_NE(weapon, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whether the hit counts as melee comes from the player's current weapon: a swing delay
        // above zero makes it a melee weapon.
        weapon->meleeSwingDelay = c.meleeWeapon ? 0.25f : 0.f;
        Npc n = victim(c.name);
        // Set by hand, with no frame between this and the hit, so the case alone decides the side.
        n.character->playerIsBehind = c.behind;
        n.health->applyDamage(c.amount, {0.f, 0.f, 1.f}, glm::vec3(0.f), &player->transform(), c.byPlayer,
                              c.explosion, nullptr, 0.f);
        EXPECT_FLOAT_EQ(n.health->hitPoints, c.left);
        EXPECT_EQ(n.health->dead(), c.left <= 0.f);
    }
}

// The threshold is strict and looks at the hit points before the damage is taken off: a hit at 65
// leaves 60 but changes nothing, while one at 64 turns the character.
TEST_F(KitNpcHealthTest, HitBelowSixtyFivePercentTurnsTheCharacterAgainstItsAttacker) {
    enum class By { Player, OtherFaction, SameFaction, Nobody };
    enum class Then { Unchanged, TargetsPlayer, TargetsAttacker };
    struct Case {
        const char* name;
        float before; // hit points before the hit, of 100 initial
        By by;
        // Any one of these is enough to keep the character from turning on the player.
        bool explosion, alreadyDamaged, hunts, ignoresFriendlyFire;
        Then then;
    } cases[] = {
        {"player, below 65 %", 64.f, By::Player, false, false, false, false, Then::TargetsPlayer},
        {"player, at 65 %", 65.f, By::Player, false, false, false, false, Then::Unchanged},
        {"player's explosion", 50.f, By::Player, true, false, false, false, Then::Unchanged},
        {"already retargeted", 50.f, By::Player, false, true, false, false, Then::Unchanged},
        {"hunter", 50.f, By::Player, false, false, true, false, Then::Unchanged},
        {"ignores friendly fire", 50.f, By::Player, false, false, false, true, Then::Unchanged},
        {"other faction", 50.f, By::OtherFaction, false, false, false, false, Then::TargetsAttacker},
        {"own faction", 50.f, By::SameFaction, false, false, false, false, Then::Unchanged},
        {"unknown attacker", 50.f, By::Nobody, false, false, false, false, Then::Unchanged},
    };
    settle();
    Npc rival = buildNpc("Rival", {4.f, 0.f, 6.f}, 3);
    // A height set by hand, so the check below can tell that the attacker's own eye height was
    // copied.
    rival.character->eyeHeight = 1.2f;
    Npc ally = buildNpc("Ally", {-4.f, 0.f, 6.f}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Npc n = victim(c.name);
        n.health->hitPoints = c.before;
        n.character->damaged = c.alreadyDamaged;
        n.character->huntPlayer = c.hunts;
        n.character->ignoreFriendlyFire = c.ignoresFriendlyFire;
        Transform* attacker = c.by == By::Player         ? &player->transform()
                              : c.by == By::OtherFaction ? &rival.object->transform()
                              : c.by == By::SameFaction  ? &ally.object->transform()
                                                         : nullptr;
        tick(1);
        n.health->applyDamage(5.f, {0.f, 0.f, 1.f}, glm::vec3(0.f), attacker, c.by == By::Player, c.explosion,
                              nullptr, 0.f);
        KitNpcCharacter& ch = *n.character;
        EXPECT_FLOAT_EQ(n.health->hitPoints, c.before - 5.f);
        EXPECT_FLOAT_EQ(ch.attackedTime, engine.clock().time()) << "every hit makes it alert";
        switch (c.then) {
        case Then::Unchanged:
            EXPECT_EQ(ch.target.get(), nullptr);
            // The flag marks a character that has already turned on an attacker. It keeps its
            // earlier value here, and once set it blocks further changes of target.
            EXPECT_EQ(ch.damaged, c.alreadyDamaged);
            EXPECT_FALSE(ch.playerAttacked);
            break;
        case Then::TargetsPlayer:
            EXPECT_EQ(ch.target.get(), &player->transform());
            EXPECT_FLOAT_EQ(ch.targetEyeHeight, 0.25f * mover->capsuleHeight());
            // The player is not an NPC, so no character component goes with this target; one left
            // over would point to someone else.
            EXPECT_EQ(ch.TargetAIComponent.get(), nullptr);
            EXPECT_TRUE(ch.playerAttacked);
            EXPECT_TRUE(ch.damaged);
            break;
        case Then::TargetsAttacker:
            EXPECT_EQ(ch.target.get(), &rival.object->transform());
            EXPECT_EQ(ch.TargetAIComponent.get(), rival.character);
            EXPECT_FLOAT_EQ(ch.targetEyeHeight, 1.2f);
            EXPECT_FALSE(ch.playerAttacked);
            EXPECT_TRUE(ch.damaged);
            break;
        }
    }
}

// Death happens once and inside applyDamage: the roster, agent, routines, gun, voice and collider
// are checked before another frame runs. A friendly character still fires onDeath but sends no
// kill report.
TEST_F(KitNpcHealthTest, DeathReportsOnceLeavesTheRosterAndStopsTheCharacter) {
    struct Case {
        const char* name;
        int faction;
        bool friendly;
        std::size_t reports;
    } cases[] = {
        {"enemy", 2, false, 1},
        {"friendly", 1, true, 0},
    };
    settle();
    // One second of mono sound, long enough to be still playing at the moment of death unless it
    // is stopped.
    auto clip = AudioClip::fromSamples("line", std::vector<std::int16_t>(44100, 100), 1, 44100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        deaths = 0;
        Npc n = victim(c.name, c.faction);
        n.health->friendly = c.friendly;
        // Gives the character a running routine, so that finding none after death means something.
        n.character->startLoop();
        n.character->vocalFx->setClip(clip);
        n.character->vocalFx->play();
        ASSERT_TRUE(n.character->vocalFx->isPlaying());
        ASSERT_TRUE(roster->contains(*n.character));
        const glm::vec3 at = n.object->transform().position();
        tick(1);

        hitByPlayer(n, 60.f);
        EXPECT_FALSE(n.health->dead());
        // The first 60 leave 40, so this hit is the one that kills.
        hitByPlayer(n, 60.f);
        ASSERT_TRUE(n.health->dead());
        EXPECT_FALSE(n.health->alive());
        hitByPlayer(n, 60.f); // a second lethal hit changes nothing
        EXPECT_EQ(deaths, 1);
        ASSERT_EQ(reports.size(), c.reports);
        if (c.reports) {
            EXPECT_EQ(reports[0], &n.object->transform());
        }

        EXPECT_FALSE(roster->contains(*n.character));
        EXPECT_TRUE(n.agent->isStopped());
        EXPECT_EQ(n.character->runningRoutineCount(), 0u);
        EXPECT_FALSE(n.character->enabled()) << "others drop a disabled character as a target";
        EXPECT_FALSE(n.gun->enabled());
        EXPECT_FALSE(n.character->vocalFx->isPlaying());
        EXPECT_FALSE(n.body->getComponent<Collider>()->enabled());
        const int ticks = n.character->ticks;
        // The fall time in frames at 60 per second, plus two so that the fall has surely ended.
        tick(static_cast<int>(KitNpcHealth::kFallSeconds * 60.f) + 2);
        EXPECT_EQ(n.character->ticks, ticks);

        // The body lies where it fell, tipped over forward.
        EXPECT_EQ(n.object->transform().position(), at);
        // The body's up axis is at right angles to the world's, a tip of 90 degrees.
        EXPECT_NEAR(glm::dot(n.object->transform().up(), glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-3f);
        EXPECT_NEAR(n.object->transform().up().z, -1.f, 1e-3f)
            << "facing -z, it falls on its face: its up points -z";
        EXPECT_EQ(reports.size(), c.reports);
    }
}

TEST_F(KitNpcHealthTest, IgnoresBadAmountsAndHitsBeforeItIsSetUp) {
    settle();
    Npc n = victim("Victim");
    // Zero, negative, NaN and infinite amounts are all dropped before they touch the hit points.
    for (float bad : {0.f, -5.f, NAN, INFINITY})
        hitByPlayer(n, bad);
    EXPECT_FLOAT_EQ(n.health->hitPoints, 100.f);
    // Still the starting value: a refused hit does not alert the character either.
    EXPECT_FLOAT_EQ(n.character->attackedTime, -16.f);
    n.health->setEnabled(false); // a template's health waits for its spawner
    // Five times the hit points, yet a disabled health takes no damage and reports no death.
    hitByPlayer(n, 500.f);
    EXPECT_FALSE(n.health->dead());
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace strike::test
