#pragma once
// EnemyAnimator: the animation state machine every enemy template carries. Four looping states
// named by the template record, chosen by the integer "AnimState" (0 idle, 1 walk, 2 run,
// 3 shoot), and the trigger "Attack" that restarts the shoot state once per burst.

#include <memory>

namespace strike {
struct AnimatorController;
struct EnemyTemplateRecord;
} // namespace strike

namespace strike::gameplay_scene {

inline constexpr const char* kAnimStateParameter = "AnimState";
inline constexpr const char* kAttackTrigger = "Attack";

// A new controller named "<record name> Animator", in the idle state.
std::shared_ptr<const AnimatorController> buildEnemyAnimator(const EnemyTemplateRecord& record);

} // namespace strike::gameplay_scene
