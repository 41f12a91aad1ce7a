// Enemy models swing their limbs from the enemy animator's state and normalised time.

#include "scenes/visual/CharacterPose.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitNpcHealth.h"
#include "scenes/content/EnemyTemplateRecord.h"
#include "scenes/enemies/EnemyAnimator.h"
#include "scenes/enemies/EnemyModel.h"
#include "tests/support/FixedStep.h"
#include "tests/support/QuietLog.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace strike::test::visual {
namespace {

using gameplay_scene::CharacterPose;
using Limb = CharacterPose::Limb;
using Pose = CharacterPose::Pose;

// The tests below advance the engine by this one step, so a frame count times kDt is simulated
// time and a time in seconds divided by kDt is a frame count.
constexpr float kDt = kFixedStep;

// A type other than Dog gets the soldier's name and height, so a further type needs its own branch
// here before a test can rely on its size.
EnemyTemplateRecord recordOf(EnemyTemplateRecord::Type type) {
    EnemyTemplateRecord r;
    r.enemyType = type;
    r.name = type == EnemyTemplateRecord::Type::Dog ? "Dog" : "Soldier";
    r.bodyHeight = type == EnemyTemplateRecord::Type::Dog ? 0.8f : 1.8f;
    r.bodyRadius = 0.4f;
    r.animator = {"Idle", "Walk", "Run", "Shoot", "Attack"};
    return r;
}

// A model standing in the live scene with its animator, as the template builder pairs them.
struct Character {
    // Declared before the engine, so it is constructed first and destroyed last and covers the
    // engine's start and teardown as well as the test body.
    QuietLog quiet;
    Engine engine;
    // These three pointers own nothing: the objects live in the engine's scene. A test that
    // destroys one must not use its pointer again until it has been set anew.
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    CharacterPose* pose = nullptr;

    explicit Character(EnemyTemplateRecord::Type type, bool withAnimator = true) {
        const EnemyTemplateRecord r = recordOf(type);
        GameObject& root = engine.scene().createObject("Enemy");
        const gameplay_scene::EnemyModelParts parts =
            type == EnemyTemplateRecord::Type::Dog
                ? gameplay_scene::buildDogModel(engine.scene(), root, r)
                : gameplay_scene::buildSoldierModel(engine.scene(), root, r);
        model = parts.model;
        // Has to follow the assignment of model, which addAnimator dereferences. With withAnimator
        // false, the animator pointer stays null and widestSwing must not be called.
        if (withAnimator) addAnimator();
        pose = model->getComponent<CharacterPose>();
    }

    // Tells dog from soldier by whether the model has a tail. It fetches the CharacterPose itself
    // instead of using the pose field, because the constructor calls it before that field is set.
    void addAnimator() {
        animator = &model->addComponent<Animator>(gameplay_scene::buildEnemyAnimator(recordOf(
            model->getComponent<CharacterPose>()->hasLimb(Limb::Tail) ? EnemyTemplateRecord::Type::Dog
                                                                      : EnemyTemplateRecord::Type::Soldier)));
    }

    // Largest swing of `limb` and of `other` (degrees) over `seconds` in animator state `state`.
    std::pair<float, float> widestSwing(int state, Limb limb, float seconds, Limb other = Limb::LeftArm) {
        // The tick after the parameter is set is left out of the maxima, so measuring starts one
        // step into the new state.
        animator->setInteger(gameplay_scene::kAnimStateParameter, state);
        engine.tick(kDt);
        float widest = 0.f, widestOther = 0.f;
        // The cast drops a partial frame, so the time measured can fall short of seconds by less
        // than one step. A time shorter than kDt measures nothing and returns two zeros.
        for (int f = 0; f < static_cast<int>(seconds / kDt); ++f) {
            engine.tick(kDt);
            // The absolute value makes a backward swing count as much as a forward one, so the
            // result is an amplitude without direction.
            widest = std::max(widest, std::abs(pose->angle(limb)));
            widestOther = std::max(widestOther, std::abs(pose->angle(other)));
        }
        return {widest, widestOther};
    }
    // Returns a copy, so a caller can keep it and compare it with a later reading. The part must
    // exist under the model, since the result of find is dereferenced unchecked.
    glm::quat localRotationOf(const char* part) { return model->transform().find(part)->localRotation(); }
};

TEST(CharacterPose, SoldierLimbsFollowTheAnimatorState) {
    struct Case {
        int state;
        Pose pose;
        // The walk and run ranges do not overlap: a widest swing of 25 degrees passes as a walk
        // and fails as a run, and 40 does the reverse. Keep a gap between them when tuning the
        // gait.
        float legMin, legMax; // widest leg swing, degrees
        float armMin;         // widest left-arm angle
    };
    const Case cases[] = {
        {0, Pose::Idle, 0.f, 1.f, 0.f},
        {1, Pose::Walk, 18.f, 30.f, 12.f},
        {2, Pose::Run, 32.f, 48.f, 25.f},
        {3, Pose::Shoot, 0.f, 1.f, 70.f}, // arms forward round the raised rifle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new soldier for each case, so the swing of one state cannot leak into the maxima of
        // the next.
        Character soldier(EnemyTemplateRecord::Type::Soldier);
        ASSERT_NE(soldier.pose, nullptr);
        for (Limb l : {Limb::LeftArm, Limb::RightArm, Limb::LeftLeg, Limb::RightLeg, Limb::Gun, Limb::Head})
            EXPECT_TRUE(soldier.pose->hasLimb(l)) << static_cast<int>(l);
        // The arm value comes from widestSwing's default for its last parameter, which is the left
        // arm.
        const auto [leg, arm] = soldier.widestSwing(c.state, Limb::LeftLeg, 2.f);
        EXPECT_EQ(soldier.pose->pose(), c.pose);
        EXPECT_GE(leg, c.legMin);
        EXPECT_LE(leg, c.legMax);
        EXPECT_GE(arm, c.armMin);
        // Unlike the leg and arm maxima, the gun angle is read once, on the last frame, when the
        // two seconds have given it time to settle.
        if (c.pose == Pose::Shoot)
            EXPECT_NEAR(soldier.pose->angle(Limb::Gun), 0.f, 1.f) << "rifle raised to aim";
        else
            EXPECT_GT(soldier.pose->angle(Limb::Gun), 15.f) << "rifle carried muzzle down";
        // GLM's quaternion constructor takes w first, so this is the identity. The comparison is
        // exact: a pose that turned the model even slightly would fail.
        EXPECT_EQ(soldier.model->transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f))
            << "the model itself is left to the fall on death";
    }
}

TEST(CharacterPose, WalkingLegsSwingOppositeAboutTheHip) {
    Character soldier(EnemyTemplateRecord::Type::Soldier);
    Transform& leg = *soldier.model->transform().find("Left Leg");
    // Must be read before the first tick, while the leg still hangs straight. With the feet at
    // height 0, a leg centred at 0.45 has its hip at 0.9.
    const float hipY = leg.localPosition().y * 2.f; // the leg hangs from the hip, centred halfway
    const glm::vec3 hip(leg.localPosition().x, hipY, leg.localPosition().z);
    // The hip shares the leg's x and z, so this is half the leg's length. It stays constant under
    // a turn about the hip, but would change if the leg moved without turning or turned without
    // moving.
    const float length = glm::length(leg.localPosition() - hip);
    soldier.animator->setInteger(gameplay_scene::kAnimStateParameter, 1);
    bool crossed = false;
    for (int f = 0; f < 90; ++f) {
        soldier.engine.tick(kDt);
        const float left = soldier.pose->angle(Limb::LeftLeg), right = soldier.pose->angle(Limb::RightLeg);
        EXPECT_NEAR(left, -right, 1e-3f) << "frame " << f;
        EXPECT_NEAR(glm::length(leg.localPosition() - hip), length, 1e-4f) << "turns about the hip";
        // Direction is checked from 10 degrees on, clear of the middle of the swing. The crossed
        // flag then proves that the check ran at least once; without it, legs that never moved
        // would pass.
        if (left > 10.f) {
            crossed = true;
            EXPECT_GT(leg.localPosition().z, 0.f) << "a positive swing carries the foot forward";
        }
    }
    EXPECT_TRUE(crossed);
}

// Each limb's rotation away from rest is the limb's own angle, frame after frame, through every
// state and each change between them (the head bobbing or lunging, the gun kicking while it turns).
TEST(CharacterPose, EveryLimbIsTurnedByItsCurrentAngleInEveryState) {
    // Keeps the rotation by value but the part by pointer, so the pointer shows the live rotation
    // while the copy stays at rest. Nothing may destroy a limb while these are in use.
    struct Rest {
        Limb limb;
        const Transform* part;
        glm::quat rotation;
    };
    for (const auto type : {EnemyTemplateRecord::Type::Soldier, EnemyTemplateRecord::Type::Dog}) {
        SCOPED_TRACE(type == EnemyTemplateRecord::Type::Dog ? "dog" : "soldier");
        Character c(type);
        std::vector<Rest> rests;
        // Walks the enum by number, so the limb values must run from 0 up to Count without gaps.
        // Limbs this model lacks are skipped: a soldier has no tail, for instance.
        for (int i = 0; i < static_cast<int>(Limb::Count); ++i)
            if (c.pose->hasLimb(static_cast<Limb>(i))) {
                const Transform* part =
                    c.model->transform().find(CharacterPose::limbName(static_cast<Limb>(i)));
                // Taken before the first tick, so the stored rotation is the one the model was
                // built with and not some point in a swing.
                rests.push_back({static_cast<Limb>(i), part, part->localRotation()});
            }
        // Guards the loops below, which would pass without checking anything if the list were
        // empty.
        ASSERT_GE(rests.size(), 6u);
        int frame = 0;
        // The order matters because the changes are under test too: walk to run, run to idle, idle
        // to shoot, shoot to walk and walk to idle. Six states of 45 frames make 270 frames per
        // model.
        for (const int state : {1, 2, 0, 3, 1, 0}) {
            c.animator->setInteger(gameplay_scene::kAnimStateParameter, state);
            for (int f = 0; f < 45; ++f, ++frame) {
                c.engine.tick(kDt);
                for (const Rest& r : rests) {
                    // The current rotation is the turn applied after the rest rotation, so
                    // multiplying by the inverse of the rest leaves the turn alone. Limbs built at
                    // an angle are thus measured from their own rest.
                    const glm::quat turn = r.part->localRotation() * glm::inverse(r.rotation);
                    // A unit quaternion holds the sine of half the angle in its vector part and
                    // the cosine in w. For a 30 degree turn these are 0.259 and 0.966, atan2 gives
                    // 15 degrees, and doubling gives 30. Taking the absolute value of w treats q
                    // and -q, which are the same rotation, alike.
                    const float degrees = glm::degrees(
                        2.f * std::atan2(glm::length(glm::vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
                    // The measured angle has no sign, so it is compared with the size of the
                    // pose's angle. The direction of a swing is not covered here.
                    EXPECT_NEAR(degrees, std::abs(c.pose->angle(r.limb)), 0.05f)
                        << CharacterPose::limbName(r.limb) << ", state " << state << ", frame " << frame;
                }
            }
        }
    }
}

TEST(CharacterPose, DogLegsSwingInDiagonalPairsWhenTrottingAndRestWhenSitting) {
    struct Case {
        int state;
        bool swings;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.state);
        Character dog(EnemyTemplateRecord::Type::Dog);
        const float front = dog.widestSwing(c.state, Limb::FrontLeftLeg, 1.5f).first;
        // Compares two booleans, so it fails both ways: a trotting dog whose leg stays within 15
        // degrees, and a sitting one whose leg goes beyond.
        EXPECT_EQ(front > 15.f, c.swings) << front;
        if (c.swings) {
            EXPECT_NEAR(dog.pose->angle(Limb::FrontLeftLeg), dog.pose->angle(Limb::BackRightLeg), 1e-3f);
        }
        EXPECT_TRUE(dog.pose->hasLimb(Limb::Tail));
    }
}

TEST(CharacterPose, ClonedTemplateAnimatesItsOwnLimbs) {
    QuietLog quiet;
    Engine engine;
    const EnemyTemplateRecord r = recordOf(EnemyTemplateRecord::Type::Soldier);
    GameObject& root = engine.scene().templates().createObject("Soldier");
    gameplay_scene::EnemyModelParts parts =
        gameplay_scene::buildSoldierModel(engine.scene().templates(), root, r);
    // Added to the template before it is instantiated, so that the clone has an animator of its
    // own to set. The test dereferences that component below.
    parts.model->addComponent<Animator>(gameplay_scene::buildEnemyAnimator(r));
    GameObject& clone = engine.scene().instantiate(root, glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    Transform& model = *clone.transform().find("Model");
    model.gameObject().getComponent<Animator>()->setInteger(gameplay_scene::kAnimStateParameter, 2);
    const glm::quat templateLeg = parts.model->transform().find("Left Leg")->localRotation();
    float widest = 0.f;
    for (int f = 0; f < 60; ++f) {
        engine.tick(kDt);
        widest = std::max(widest,
                          std::abs(model.gameObject().getComponent<CharacterPose>()->angle(Limb::LeftLeg)));
    }
    // The angle alone would not prove much: a clone still tied to the template's parts could
    // report a wide swing while turning the wrong leg. The next two checks look at both legs'
    // transforms.
    EXPECT_GT(widest, 30.f);
    EXPECT_NE(model.find("Left Leg")->localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(parts.model->transform().find("Left Leg")->localRotation(), templateLeg)
        << "the template stays put";
}

} // namespace
} // namespace strike::test::visual

namespace strike::test::visual {
namespace {

// The pose keeps up with its parts as they come and go while it runs: a new animator is followed,
// a limb moved out of the model is still swung until it is destroyed, and a destroyed limb is left.
TEST(CharacterPose, FollowsAnimatorsAndLimbsThatComeAndGoWhileItRuns) {
    Character soldier(EnemyTemplateRecord::Type::Soldier, false);
    // The enemy object above the model. It serves below as a place outside the model that still
    // belongs to the same enemy.
    GameObject& root = soldier.model->transform().parent()->gameObject();
    Scene& scene = soldier.engine.scene();
    tickFrames(soldier.engine, 5);
    EXPECT_EQ(soldier.pose->pose(), Pose::Idle) << "no animator: standing";
    soldier.addAnimator();
    soldier.animator->setInteger(gameplay_scene::kAnimStateParameter, 2);
    tickFrames(soldier.engine, 3);
    EXPECT_EQ(soldier.pose->pose(), Pose::Run) << "the animator added later drives the pose";
    // The soldier's animator pointer is not cleared by this, so it must stay unused until
    // addAnimator replaces it.
    scene.destroy(*soldier.animator);
    tickFrames(soldier.engine, 3);
    EXPECT_EQ(soldier.pose->pose(), Pose::Idle) << "its animator gone: standing again";
    soldier.addAnimator();
    soldier.animator->setInteger(gameplay_scene::kAnimStateParameter, 2);
    tickFrames(soldier.engine, 3);

    Transform& leg = *soldier.model->transform().find("Left Leg");
    // The leg is no longer under the model, so a search from there would not find it. The test
    // keeps using the reference taken before the move.
    leg.setParent(&root.transform());
    std::vector<glm::quat> turns;
    for (int f = 0; f < 20; ++f) {
        soldier.engine.tick(kDt);
        turns.push_back(leg.localRotation());
    }
    EXPECT_NE(turns.front(), turns.back()) << "a limb moved out of the model still swings";

    // Gone in its new place, outside the model: the pose must notice without touching it.
    GameObject& other = scene.createObject("Elsewhere");
    leg.setParent(&other.transform());
    // The leg goes with its new parent, so the reference to it is dead from here on. The checks
    // ask the pose instead.
    scene.destroy(other);
    tickFrames(soldier.engine, 10);
    EXPECT_FALSE(soldier.pose->hasLimb(Limb::LeftLeg));
    EXPECT_TRUE(soldier.pose->hasLimb(Limb::RightLeg));

    // The second way to lose a limb: this one is destroyed in its place under the model, whereas
    // the leg was moved away first.
    const Transform& arm = *soldier.model->transform().find("Left Arm");
    scene.destroy(arm.gameObject());
    tickFrames(soldier.engine, 10);
    EXPECT_FALSE(soldier.pose->hasLimb(Limb::LeftArm));
    EXPECT_GT(std::abs(soldier.pose->angle(Limb::RightLeg)), 0.f) << "the other limbs keep running";
}

TEST(CharacterPose, FreezesOnDeathAndLeavesTheFallToTheHealth) {
    Character soldier(EnemyTemplateRecord::Type::Soldier);
    GameObject& root = soldier.model->transform().parent()->gameObject();
    KitNpcHealth& health = root.addComponent<KitNpcHealth>();
    // Names the transform that tips over on death. Health sits on the enemy's root while the fall
    // turns the model below it, apart from the limbs' own rotations.
    health.model = &soldier.model->transform();
    soldier.animator->setInteger(gameplay_scene::kAnimStateParameter, 2);
    // Gets the run under way first, so that death catches the limbs in mid-swing and not at rest.
    tickFrames(soldier.engine, 20);
    health.applyDamage(1000.f, {0.f, 0.f, 1.f}, glm::vec3(0.f, 1.f, -5.f), nullptr, true, false, nullptr,
                       0.f);
    ASSERT_TRUE(health.dead());
    // One tick lets the pose notice the death before the readings are taken. Reading earlier could
    // record an angle that still moves once more.
    soldier.engine.tick(kDt);
    const float frozen = soldier.pose->angle(Limb::LeftLeg);
    const glm::quat leg = soldier.localRotationOf("Left Leg");
    tickFrames(soldier.engine, 60);
    // Compared without a tolerance, as a frozen limb must keep exactly the same value for the 60
    // frames.
    EXPECT_EQ(soldier.pose->angle(Limb::LeftLeg), frozen);
    EXPECT_EQ(soldier.localRotationOf("Left Leg"), leg);
    EXPECT_NE(soldier.model->transform().localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f)) << "tipped over";
}

} // namespace
} // namespace strike::test::visual
