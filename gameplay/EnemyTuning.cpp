/*
 * Multiplies a cloned enemy's ranges, shot delay and gun spread by the level's factors in place,
 * so a second call on the same enemy would compound them.
 */
#include "gameplay/EnemyTuning.h"

#include "gameplay/AI.h"
#include "platform/core/GameObject.h"
#include "platform/kit/KitNpcGun.h"

namespace strike {

void EnemyTuning::applyTo(GameObject& enemy) const {
    if (isDefault()) return;
    if (AI* ai = enemy.getComponent<AI>()) {
        ai->attackRange *= rangeScale;
        ai->listenRange *= rangeScale;
        ai->shootRange *= rangeScale;
        ai->attackRangeAmt = ai->attackRange; // the working range starts at the detection range
        ai->delayShootTime *= reactionScale;
    }
    // A gun with a positive meleeRange keeps its template's spread.
    if (KitNpcGun* gun = enemy.getComponent<KitNpcGun>(); gun && gun->meleeRange <= 0.f)
        gun->spread *= spreadScale;
}

} // namespace strike
