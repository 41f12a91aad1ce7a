// The bot's choice of target: the lowest score, where an enemy in sight counts as half as far
// and the roster's first wins among equals; friendly and dead characters are never chosen.

#include "app/autoplay/AutoplayPlanner.h"
#include "tests/platform/kit/npc/NpcTestRig.h"

#include <string>
#include <vector>

namespace strike::test {
namespace {

// Cover across x in [-1, 1] at z = -2 (3 high): it hides (0, 0, -4) from the player at the origin.
const glm::vec3 kCoverAt(0.f, 1.5f, -2.f);
const glm::vec3 kCoverSize(2.f, 3.f, 0.5f);

struct Placed {
    const char* name;
    glm::vec3 at;
    bool friendly = false;
    bool dead = false;
};

struct Case {
    const char* what;
    std::vector<Placed> characters; // added to the roster in this order
    const char* expected;           // null: no target
};

class AutoplayTargetTest : public NpcRig {
protected:
    // The target the planner picks on its first look with `c`'s characters in the scene.
    std::string pick(const Case& c) {
        std::vector<GameObject*> made;
        for (const Placed& p : c.characters) {
            Npc n = buildNpc(p.name, p.at);
            n.health->friendly = p.friendly;
            if (p.dead)
                n.health->applyDamage(1e6f, p.at, {0.f, 0.f, 1.f}, nullptr, false, false, nullptr, 0.f);
            made.push_back(n.object);
        }
        tick(1);
        AutoplayPlanner planner;
        AutoplayPlanner::View view;
        view.scene = &scene();
        view.player = player;
        view.time = 1.0;
        planner.plan(view);
        const KitNpcHealth* target = planner.target();
        std::string name = target ? target->gameObject().name() : std::string("none");
        for (GameObject* o : made)
            scene().destroy(*o);
        tick(1);
        return name;
    }
    void tick(int frames) { tickFrames(engine, frames); }
};

TEST_F(AutoplayTargetTest, LowestScoreWinsWithSightHalvingTheDistanceAndTheRostersFirstAmongEquals) {
    buildRig();
    solid("Cover", kCoverAt, kCoverSize);
    const Case cases[] = {
        {"the nearer of two in sight", {{"Far", {0.f, 0.f, -7.f}}, {"Near", {-3.f, 0.f, -3.f}}}, "Near"},
        {"in sight beats hidden and nearer",
         {{"Hidden", {0.f, 0.f, -4.f}}, {"Seen", {-7.f, 0.f, 0.f}}},
         "Seen"},
        {"hidden beats in sight at more than twice its distance",
         {{"Seen", {-9.5f, 0.f, -9.5f}}, {"Hidden", {0.f, 0.f, -4.f}}},
         "Hidden"},
        {"equal scores: the first added", {{"Left", {-3.f, 0.f, -3.f}}, {"Right", {3.f, 0.f, -3.f}}}, "Left"},
        {"equal scores, other order", {{"Right", {3.f, 0.f, -3.f}}, {"Left", {-3.f, 0.f, -3.f}}}, "Right"},
        {"in sight at 8 ties hidden at 4: the first added",
         {{"Seen", {8.f, 0.f, 0.f}}, {"Hidden", {0.f, 0.f, -4.f}}},
         "Seen"},
        {"hidden at 4 ties in sight at 8: the first added",
         {{"Hidden", {0.f, 0.f, -4.f}}, {"Seen", {8.f, 0.f, 0.f}}},
         "Hidden"},
        {"friendly and dead are passed over",
         {{"Friend", {0.f, 0.f, -1.5f}, true},
          {"Corpse", {-1.f, 0.f, -1.f}, false, true},
          {"Foe", {0.f, 0.f, -4.f}}},
         "Foe"},
        {"nobody hostile", {{"Friend", {0.f, 0.f, -1.5f}, true}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pick(c), c.expected ? c.expected : "none");
    }
}

} // namespace
} // namespace strike::test
