/*
 * Builds the animator controller for an enemy from the clip names in its template record. The
 * states are stored in the order idle, walk, run, shoot, so a state's index is also its AnimState
 * value, and any-state transitions switch on that integer. One further transition, fired by the
 * Attack trigger, leads to shoot.
 */
#include "scenes/enemies/EnemyAnimator.h"

#include "platform/anim/AnimatorController.h"
#include "scenes/content/EnemyTemplateRecord.h"

#include <string>

namespace strike::gameplay_scene {

std::shared_ptr<const AnimatorController> buildEnemyAnimator(const EnemyTemplateRecord& record) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = record.name + " Animator";
    controller->parameters = {{kAnimStateParameter, AnimatorParameterType::Int, 0.0},
                              {kAttackTrigger, AnimatorParameterType::Trigger, 0.0}};
    const EnemyTemplateRecord::Animator& names = record.animator;
    // Seconds per loop of each state; only the state's progress is read.
    controller->states = {{names.idle, 2.f, true, 1.f},
                          {names.walk, 1.f, true, 1.f},
                          {names.run, 0.6f, true, 1.f},
                          {names.shoot, 0.4f, true, 1.f}};
    controller->defaultState = 0;
    for (int state = 0; state < 4; ++state) {
        AnimatorTransition t;
        t.from = AnimatorTransition::kAnyState;
        t.to = state;
        // The leading 0 is AnimState's position in `parameters`, as the 1 below is Attack's.
        // AnimState 2 therefore leads to states[2], run.
        t.conditions = {{0, AnimatorConditionMode::Equals, static_cast<double>(state)}};
        controller->transitions.push_back(t);
    }
    AnimatorTransition attack;
    attack.from = AnimatorTransition::kAnyState;
    attack.to = 3;
    attack.conditions = {{1, AnimatorConditionMode::Trigger, 0.0}};
    // Lets a new burst restart the shoot state while it is already playing.
    attack.canTransitionToSelf = true;
    controller->transitions.push_back(attack);
    return controller;
}

} // namespace strike::gameplay_scene
