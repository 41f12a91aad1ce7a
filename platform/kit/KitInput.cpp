/*
 * Folds held buttons and axes into one move vector each frame, and runs scripted walks. A walk
 * starts in moveToPoint, is watched by lateUpdate, and ends in arrive or when the agent gets
 * disabled.
 */
#include "platform/kit/KitInput.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>

namespace strike {

NavMeshAgent* KitInput::agent() const {
    if (NavMeshAgent* a = navAgent.get()) return a;
    return getComponent<NavMeshAgent>();
}

void KitInput::update() {
    const float ownX = axisX + (rightHold ? 1.f : 0.f) - (leftHold ? 1.f : 0.f);
    const float ownY = axisY + (forwardHold ? 1.f : 0.f) - (backHold ? 1.f : 0.f);
    const bool active = ownX != 0.f || ownY != 0.f;
    // The extra pass after release writes zeros, without which the last direction would stay held.
    if (active || state_->ownSourcesActive) {
        moveX = std::clamp(ownX, -1.f, 1.f);
        moveY = std::clamp(ownY, -1.f, 1.f);
    }
    state_->ownSourcesActive = active;
}

void KitInput::moveToPoint(Transform* point) {
    if (!point) {
        Log::error("KitInput::moveToPoint: no point given for '", gameObject().name(), "'");
        return;
    }
    // lastPoint outlives the arrival, so the same point is ignored until another one has been
    // given.
    if (state_->lastPoint.get() == point) return;
    NavMeshAgent* a = agent();
    if (!a) {
        Log::error("KitInput::moveToPoint: '", gameObject().name(), "' has no NavMeshAgent to walk to '",
                   point->gameObject().name(), "'");
        return;
    }
    state_->lastPoint = point;
    a->setEnabled(true);
    zoomHold = false;
    if (!a->setDestination(point->position())) {
        Log::warning("KitInput::moveToPoint: '", gameObject().name(), "' cannot walk to '",
                     point->gameObject().name(), "' (off the navigation mesh); the agent is disabled again");
        a->setEnabled(false);
        state_->moving = false;
        return;
    }
    a->resume();
    state_->moving = true;
}

// After the navigation step, so the distance is the one the agent just walked to.
void KitInput::lateUpdate() {
    if (!state_->moving) return;
    NavMeshAgent* a = agent();
    if (!a || !a->isActiveAndEnabled()) {
        state_->moving = false; // someone else took the agent away: the walk is over, unannounced
        return;
    }
    // Without a finished path there is no distance to judge by, so the walk stays active and is
    // tested again next frame.
    if (a->pathPending() || !a->hasPath()) return;
    if (a->remainingDistance() < kArrivalDistance) arrive(*a);
}

void KitInput::arrive(NavMeshAgent& a) {
    a.stop();
    a.setEnabled(false);
    // Cleared before the hook runs, so the hook can send the player to another point and have that
    // walk stick.
    state_->moving = false;
    if (onArrivedAtPoint) onArrivedAtPoint();
}

} // namespace strike
