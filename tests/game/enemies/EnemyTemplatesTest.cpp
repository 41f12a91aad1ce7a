/*
 * Follows enemies from content records to a fight: the templates built from them, the clones made
 * from those templates, the report of a kill to the level, and the spawner group built from a
 * level record. Templates live in a separate scene with their behaviour switched off, and spawning
 * yields a clone that is switched on and refers to its own parts. The last test joins these steps
 * by letting a spawned soldier shoot the player.
 */
#include "EnemyTestScene.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/VisualEffects.h"
#include "platform/kit/KitHitLocation.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace strike::test::enemies {
namespace {

using EnemyTemplatesTest = EnemyTestScene;

// Walks up the parent chain and counts the root itself as being under the root. A null transform
// gives false, so a missing reference fails the check instead of crashing.
bool isUnder(const Transform* t, const GameObject& root) {
    for (; t; t = t->parent())
        if (t == &root.transform()) return true;
    return false;
}

// Visits the root first and then each subtree in depth. The callback should leave the hierarchy
// alone, since the walk is in the middle of a child list when it runs.
void forEachObject(GameObject& root, const std::function<void(GameObject&)>& fn) {
    fn(root);
    for (Transform* child : root.transform().children())
        forEachObject(child->gameObject(), fn);
}

// Compares each template with a freshly made copy of the record it was built from. The cases must
// stand in the order of content.enemies, soldier then dog, because they are matched to templates
// by index.
TEST_F(EnemyTemplatesTest, TemplatesCarryEveryComponentConfiguredFromTheirRecord) {
    struct Case {
        EnemyTemplateRecord record;
        std::set<std::string> parts; // objects with a hit location
        bool melee;
    } cases[] = {
        {soldierRecord(), {"Torso", "Head", "Left Arm", "Right Arm", "Left Leg", "Right Leg"}, false},
        {dogRecord(),
         {"Body", "Head", "Front Left Leg", "Front Right Leg", "Back Left Leg", "Back Right Leg", "Tail"},
         true},
    };
    ASSERT_EQ(content.enemies.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        const EnemyTemplateRecord& r = c.record;
        SCOPED_TRACE(r.name);
        GameObject& t = *templates[i];
        // Being outside the live scene keeps templates from being simulated there and from being
        // counted by enemies().
        EXPECT_EQ(&t.scene(), &scene().templates());
        EXPECT_EQ(t.name(), r.name);
        EXPECT_EQ(t.tag(), r.enemyType == EnemyTemplateRecord::Type::Dog ? "Dog" : "Soldier");

        AI& ai = *t.getComponent<AI>();
        KitNpcHealth& health = *t.getComponent<KitNpcHealth>();
        KitNpcGun& gun = *t.getComponent<KitNpcGun>();
        // Behaviour, health and gun are stored disabled so that a clone can receive its spawner's
        // values before it starts to act.
        EXPECT_FALSE(ai.enabled());
        EXPECT_FALSE(health.enabled());
        EXPECT_FALSE(gun.enabled());
        EXPECT_EQ(ai.enemyType,
                  r.enemyType == EnemyTemplateRecord::Type::Dog ? EnemyType::Dog : EnemyType::Soldier);
        EXPECT_EQ(ai.factionNum, r.factionNum);
        EXPECT_FLOAT_EQ(ai.eyeHeight, r.eyeHeight);
        EXPECT_FLOAT_EQ(ai.runSpeed, r.runSpeed);
        EXPECT_FLOAT_EQ(ai.walkSpeed, r.walkSpeed);
        EXPECT_FLOAT_EQ(ai.pickNextDestDist, r.pickNextDestDist);
        EXPECT_FLOAT_EQ(ai.shootRange, r.shootRange);
        EXPECT_FLOAT_EQ(ai.attackRange, r.attackRange);
        EXPECT_FLOAT_EQ(ai.listenRange, r.listenRange);
        EXPECT_FLOAT_EQ(ai.sneakRangeMod, r.sneakRangeMod);
        EXPECT_FLOAT_EQ(ai.delayShootTime, r.delayShootTime);
        EXPECT_FLOAT_EQ(ai.shotDuration, r.shotDuration);
        EXPECT_EQ(ai.ignoreFriendlyFire, r.ignoreFriendlyFire);
        EXPECT_FLOAT_EQ(ai.tauntDelay, r.tauntDelay);
        EXPECT_FLOAT_EQ(ai.walkStepTime, r.walkStepTime);
        EXPECT_FLOAT_EQ(ai.runStepTime, r.runStepTime);
        EXPECT_FLOAT_EQ(ai.idleYaw, r.idleYaw);
        EXPECT_FLOAT_EQ(ai.movingYaw, r.movingYaw);
        EXPECT_FALSE(ai.spawned) << "enabling it by SetMyReady spawns it";
        GameObject* model =
            t.transform().find("Model") ? &t.transform().find("Model")->gameObject() : nullptr;
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(ai.objectWithAnims.get(), &model->transform());

        EXPECT_FLOAT_EQ(health.hitPoints, r.hitPoints);
        // Faction 1 is the friendly side. The soldier has faction 2 and the dog 3, so both are
        // expected to be hostile.
        EXPECT_EQ(health.friendly, r.factionNum == 1);
        EXPECT_TRUE(static_cast<bool>(health.killReport));
        EXPECT_EQ(health.model.get(), &model->transform());
        EXPECT_EQ(health.character.get(), &ai);

        EXPECT_FLOAT_EQ(gun.damage, r.damage);
        EXPECT_EQ(gun.burstLength, r.burstLength);
        // The gun stores the reciprocal of the record's rate: the soldier's 8 becomes 0.125 and
        // the dog's 2 becomes 0.5.
        EXPECT_FLOAT_EQ(gun.fireRate, 1.f / r.fireRate);
        EXPECT_FLOAT_EQ(gun.spread, r.spread);
        // For a melee enemy the record's shoot range doubles as the reach of its bite, 1.8 for the
        // dog. Zero means the gun is not a melee one.
        EXPECT_FLOAT_EQ(gun.meleeRange, c.melee ? r.shootRange : 0.f);
        ASSERT_NE(gun.muzzle.get(), nullptr);
        EXPECT_TRUE(isUnder(gun.muzzle.get(), *model));
        // The dog has a muzzle transform as well but no flash. Where a flash exists it must start
        // hidden, or it would show before the first shot.
        EXPECT_EQ(gun.muzzleFlash.get() != nullptr, !c.melee);
        if (MeshRenderer* flash = gun.muzzleFlash.get()) {
            EXPECT_FALSE(flash->visible);
        }
        ASSERT_NE(gun.shotSource.get(), nullptr);
        EXPECT_EQ(gun.character.get(), &ai);

        NavMeshAgent& agent = *t.getComponent<NavMeshAgent>();
        EXPECT_FLOAT_EQ(agent.radius(), r.bodyRadius);
        EXPECT_FLOAT_EQ(agent.height(), r.bodyHeight);
        EXPECT_FLOAT_EQ(agent.speed(), r.runSpeed);

        const Animator* animator = model->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        const AnimatorController& controller = *animator->controller();
        // A negative index would mean that the controller has no parameter of that name.
        EXPECT_GE(controller.parameterIndex("AnimState"), 0);
        EXPECT_GE(controller.parameterIndex("Attack"), 0);
        // States are looked up by position, with idle at 0 and shoot at 3, so reordering the
        // controller's states breaks this check even when the names stay the same.
        EXPECT_EQ(controller.states[3].name, r.animator.shoot);
        EXPECT_EQ(controller.states[0].name, r.animator.idle);

        std::set<std::string> located;
        int heads = 0;
        forEachObject(t, [&](GameObject& o) {
            // The layer is checked on every object of the template, before the early return, so
            // parts without a hit location are covered too.
            EXPECT_EQ(o.layer(), KitLayers::kEnemy) << o.name();
            const KitHitLocation* location = o.getComponent<KitHitLocation>();
            if (!location) return;
            located.insert(o.name());
            EXPECT_NE(o.getComponent<Collider>(), nullptr) << o.name();
            EXPECT_NE(o.getComponent<MeshRenderer>(), nullptr) << o.name();
            EXPECT_EQ(location->target(), &health) << o.name();
            const bool head = o.name() == "Head";
            // Adds one for each part flagged as a head. The set of names would hide a second part
            // with the same name; this count would not.
            heads += location->head;
            EXPECT_EQ(location->head, head) << o.name();
            // The multiplier follows from the part's name: the head has its own, Torso and Body
            // share one, and everything else, the dog's tail included, counts as a limb.
            const float expected = head ? KitHitLocation::kHeadMultiplier
                                   : (o.name() == "Torso" || o.name() == "Body")
                                       ? KitHitLocation::kBodyMultiplier
                                       : KitHitLocation::kLimbMultiplier;
            EXPECT_FLOAT_EQ(location->damageMultiplier, expected) << o.name();
        });
        EXPECT_EQ(located, c.parts);
        EXPECT_EQ(heads, 1);
    }
    // The roster object belongs to the live scene, unlike the templates, because the spawned
    // enemies register there.
    GameObject* manager = scene().find(KitNpcRoster::kObjectName);
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->getComponent<KitNpcRoster>(), nullptr);
}

// Cloning has to redirect references between components to the copies. A reference still pointing
// at the template would pass a null check, so the test compares with the clone's own components or
// walks up to the clone's root.
TEST_F(EnemyTemplatesTest, SpawnedCloneIsAReadyEnemyWiredToItsOwnParts) {
    for (GameObject* t : templates) {
        SCOPED_TRACE(t->name());
        EnemySpawner& s = spawner({2.f, 0.f, 3.f});
        GameObject* clone = s.InstanitateEnemy(t);
        ASSERT_NE(clone, nullptr);
        // Gives the new components frames to run their start-up before their state is read.
        tick(2);
        AI& ai = *clone->getComponent<AI>();
        KitNpcHealth& health = *clone->getComponent<KitNpcHealth>();
        KitNpcGun& gun = *clone->getComponent<KitNpcGun>();
        EXPECT_TRUE(ai.isActiveAndEnabled());
        EXPECT_TRUE(health.isActiveAndEnabled());
        EXPECT_TRUE(gun.isActiveAndEnabled());
        EXPECT_EQ(health.character.get(), &ai) << "references point into the clone";
        EXPECT_EQ(gun.character.get(), &ai);
        EXPECT_TRUE(isUnder(gun.muzzle.get(), *clone));
        // The walk starts at the parent of the sound source's object, so the source must sit on an
        // object below the clone's root and not on the root itself. That keeps it out of the count
        // of root sources further down.
        EXPECT_TRUE(isUnder(gun.shotSource->gameObject().transform().parent(), *clone));
        EXPECT_TRUE(isUnder(health.model.get(), *clone));
        EXPECT_TRUE(isUnder(ai.objectWithAnims.get(), *clone));
        std::vector<AudioSource*> rootSources;
        for (const auto& component : clone->components())
            if (auto* a = dynamic_cast<AudioSource*>(component.get())) rootSources.push_back(a);
        EXPECT_EQ(rootSources.size(), 2u) << "footsteps and voice, added by the behaviour";
        EXPECT_TRUE(clone->getComponent<NavMeshAgent>()->isOnNavMesh());
        EXPECT_TRUE(KitNpcRoster::find(scene())->contains(ai));
        scene().destroy(*clone);
        scene().destroy(s.gameObject());
        tick(1);
    }
}

// Links a controller and a level in both directions, then kills one soldier through its head. The
// hit passes through the damage interface found from the body part, and the level's counter shows
// whether the report arrived.
TEST_F(EnemyTemplatesTest, KillIsReportedToTheRunningMissionsLevel) {
    GameObject& levelObject = scene().createObject("Level 1");
    LevelController& level = levelObject.addComponent<LevelController>();
    level.totalEnemiesCount = 5;
    GameController& gc = missionController();
    gc.level = &level;
    level.gc = &gc;
    // The report has to reach the running mission, so the test stops here if another controller is
    // the current one.
    ASSERT_EQ(GameController::instance.get(), &gc);

    EnemySpawner& s = spawner({2.f, 0.f, 3.f});
    GameObject* enemy = s.InstanitateEnemy(&soldier());
    ASSERT_NE(enemy, nullptr);
    tick(2);
    KitNpcHealth& health = *enemy->getComponent<KitNpcHealth>();
    // A head shot from the player: 40 × 3 kills the 100 hit points.
    GameObject& head = enemy->transform().find("Model/Head")->gameObject();
    // The head has no health of its own; the lookup from the part must lead to the component on
    // the enemy's root.
    KitDamageable* target = KitDamageable::of(head);
    ASSERT_EQ(target, &health);
    const KitHitLocation& location = *head.getComponent<KitHitLocation>();
    target->applyDamage(location.damageFor(40.f), {0.f, 0.f, 1.f}, player->transform().position(),
                        &player->transform(), true, false, head.getComponent<Collider>(), 0.f);
    EXPECT_TRUE(health.dead());
    EXPECT_EQ(level.enemiesKilled, 1);
    // The second hit lands on an enemy that is already dead and must leave the counter at 1.
    target->applyDamage(100.f, {0.f, 0.f, 1.f}, glm::vec3(0.f), &player->transform(), true, false, nullptr,
                        0.f);
    EXPECT_EQ(level.enemiesKilled, 1) << "one report per death";
    EXPECT_FALSE(KitNpcRoster::find(scene())->contains(*enemy->getComponent<AI>()));
}

// Builds three spawners: one fully specified, one for a dog, and one whose template name and group
// index do not exist. Bad names are logged and leave the reference empty, while the rest of that
// spawner's settings still apply.
TEST_F(EnemyTemplatesTest, SpawnerGroupIsBuiltUnderTheLevelFromItsRecord) {
    LevelRecord record;
    record.number = 4;
    record.levelEnemies.timeOffset = 1.5f;
    WaypointGroupRecord yard;
    yard.name = "Yard";
    yard.points = {{1.f, 0.f, 1.f}, {5.f, 0.f, 1.f}, {5.f, 0.f, 5.f}};
    WaypointGroupRecord unnamed;
    unnamed.points = {{-4.f, 0.f, -4.f}};
    record.levelEnemies.waypointGroups = {yard, unnamed};
    SpawnerRecord a;
    a.position = {2.f, 0.f, 2.f};
    a.rotation = {0.f, 45.f, 0.f};
    a.waypointGroup = 0;
    a.walkOnPatrol = true;
    a.hitPoints = 140.f;
    a.damage = 8.f;
    a.randomWaypoints = 2;
    a.minPointOffset = 6;
    a.maxPointOffset = 8;
    SpawnerRecord b;
    b.position = {-3.f, 0.f, 4.f};
    b.enemy = "Dog";
    b.standWatch = true;
    SpawnerRecord c;
    c.position = {0.f, 0.f, -6.f};
    c.enemy = "Tank";
    c.waypointGroup = 7;
    c.huntPlayer = true;
    record.levelEnemies.spawners = {a, b, c};

    GameObject& level = scene().createObject("Level 4");
    // Kept inactive during the build so that the spawners do not make their random waypoints yet;
    // the counts below can then be read both before and after activation.
    level.setActive(false);
    LevelController& lc = level.addComponent<LevelController>();
    Log::clear();
    EnemySpawnersController& group = gameplay_scene::buildSpawnerGroup(level, record, templates);
    EXPECT_EQ(lc.levelEnemies.get(), &group);
    EXPECT_EQ(group.transform().parent(), &level.transform());
    EXPECT_FLOAT_EQ(group.timeOffset, 1.5f);
    EXPECT_TRUE(
        Log::contains("buildSpawnerGroup: level 4 spawner 2 names waypoint group 7 of 2; it has none"));
    EXPECT_TRUE(Log::contains("buildSpawnerGroup: level 4 spawner 2 names enemy template 'Tank'"));

    Transform* yardObject = group.transform().find("Yard");
    ASSERT_NE(yardObject, nullptr);
    KitPatrolRoute& yardRoute = *yardObject->gameObject().getComponent<KitPatrolRoute>();
    ASSERT_EQ(yardRoute.count(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(yardRoute.at(i)->position(), yard.points[i]);
    // A group without a name is called after its index in the record, here 1.
    ASSERT_NE(group.transform().find("Waypoints 1"), nullptr);

    ASSERT_EQ(group.spawners.size(), 3u);
    EnemySpawner& sa = *group.spawners[0];
    EXPECT_EQ(sa.transform().position(), a.position);
    EXPECT_NEAR(math::toEuler(sa.transform().rotation()).y, 45.f, 1e-3f);
    EXPECT_EQ(sa.wayPointGroup.get(), &yardRoute);
    EXPECT_TRUE(sa.walkOnPatrol);
    EXPECT_FLOAT_EQ(sa.hitPoints, 140.f);
    EXPECT_FLOAT_EQ(sa.damage, 8.f);
    EXPECT_EQ(sa.waypointsCount, 2) << "made when the level first becomes active";
    EXPECT_EQ(sa.min_PointOffset, 6);
    EXPECT_EQ(sa.max_PointOffset, 8);
    ASSERT_NE(sa.itemPoint.get(), nullptr);
    EXPECT_EQ(&sa.itemPoint->scene(), &scene().templates());
    // An empty template means that one is picked at spawn time. The third spawner ends up the same
    // way because no template is called 'Tank'.
    EXPECT_EQ(sa.enemyTemplate.get(), nullptr) << "random";
    EXPECT_EQ(group.spawners[1]->enemyTemplate.get(), &dog());
    EXPECT_TRUE(group.spawners[1]->standWatch);
    EXPECT_EQ(group.spawners[2]->enemyTemplate.get(), nullptr);
    EXPECT_EQ(group.spawners[2]->wayPointGroup.get(), nullptr);
    EXPECT_TRUE(group.spawners[2]->huntPlayer);

    level.setActive(true);
    EXPECT_EQ(sa.waypointsCount, 0);
    // The yard's three points are joined by the two random ones, which follow at indices 3 and 4.
    EXPECT_EQ(yardRoute.count(), 5u);
    EXPECT_EQ(yardRoute.at(3)->gameObject().name(), "WayPoint0");
    EXPECT_EQ(yardRoute.at(4)->gameObject().name(), "WayPoint1");
}

// Runs the whole chain from level record to damage. The player stands 8 units away, within the
// soldier's shoot range of 18, and has 1000 hit points so that the shots do not kill it.
TEST_F(EnemyTemplatesTest, SpawnedSoldierShootsThePlayerItSees) {
    player->hitPoints = player->maxHitPoints = 1000.f;
    mover->teleport({0.f, 0.f, 12.f}); // 8 units in front of the guard's post
    tick(2);
    GameController& gc = missionController();
    LevelRecord record;
    record.number = 1;
    SpawnerRecord guard;
    guard.position = {0.f, 0.f, 4.f};
    guard.standWatch = true;
    // Naming the template keeps the choice from being random, since the dog is offered by the
    // controller too.
    guard.enemy = "Soldier";
    guard.damage = 5.f;
    record.levelEnemies.spawners = {guard};
    GameObject& level = scene().createObject("Level 1");
    EnemySpawnersController& group = gameplay_scene::buildSpawnerGroup(level, record, templates);
    group.InitEnemies(&gc);
    ASSERT_EQ(enemies().size(), 1u);
    AI& soldierAi = *enemies()[0];
    player->hitPoints = 1000.f;
    int frames = 0;
    // Stops in the first frame that costs hit points, or after 900 frames, which is 15 s.
    while (player->hitPoints >= 1000.f && frames < 60 * 15) {
        tick(1);
        ++frames;
    }
    EXPECT_LT(player->hitPoints, 1000.f) << "the soldier fired at the player within 15 s";
    // The spawner sets 5 damage where the template has 6. A single shot at the template's value
    // would leave a remainder of 1, so this tells the two apart.
    EXPECT_FLOAT_EQ(std::fmod(1000.f - player->hitPoints, 5.f), 0.f) << "in shots of the spawner's damage";
    EXPECT_EQ(player->lastAttacker(), &soldierAi.transform());
    EXPECT_GT(VisualEffects::of(scene()).tracers().size(), 0u);
}

} // namespace
} // namespace strike::test::enemies
