/*
 * Turns a player's entry into a trigger volume into a named call on a controller. On waking, the
 * trigger hooks the volume; an entry is then filtered, counted and passed to the call, which finds
 * its controller at that moment. The call needs only a component to start from, so other scene
 * events can use it too.
 */
#include "gameplay/SceneTrigger.h"

#include "gameplay/GameController.h"
#include "gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kit/KitPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerVolume.h"

namespace strike {

namespace {

// The level the scene event belongs to: the level object above it, else the running mission's.
LevelController* levelOf(const Component& from) {
    if (LevelController* own = from.gameObject().getComponentInParent<LevelController>()) return own;
    if (GameController* gc = GameController::instance.get())
        if (LevelController* active = gc->level.get()) return active;
    return LevelController::instance.get();
}

} // namespace

bool SceneTrigger::Call::invoke(const Component& from) const {
    if (target == Target::Level) {
        LevelController* lc = levelOf(from);
        if (!lc) {
            Log::error("SceneTrigger: '", from.gameObject().name(), "' calls '", operation,
                       "' of its level, but there is no level controller");
            return false;
        }
        // The argument is dropped with a warning, and the operation is still called.
        if (argument)
            Log::warning("SceneTrigger: '", from.gameObject().name(), "' gives '", operation,
                         "' the argument ", *argument, ", which it does not take");
        return lc->callOperation(operation);
    }
    GameController* gc = GameController::instance.get();
    if (!gc) {
        Log::error("SceneTrigger: '", from.gameObject().name(), "' calls '", operation,
                   "' of the mission controller, but there is none");
        return false;
    }
    // The presence of an argument picks the overload, so an argument of 0 is still passed on.
    return argument ? gc->callOperation(operation, *argument) : gc->callOperation(operation);
}

void SceneTrigger::awake() {
    TriggerVolume* volume = getComponent<TriggerVolume>();
    if (!volume) {
        Log::error("SceneTrigger::awake: '", gameObject().name(), "' has no TriggerVolume; '", call.operation,
                   "' is never called");
        return;
    }
    // The handler holds a reference instead of a bare pointer, so an entry after this trigger is
    // gone does nothing.
    volume->onEnter = [self = Ref<SceneTrigger>(this)](Collider& other) {
        if (SceneTrigger* trigger = self.get()) trigger->entered(other);
    };
}

// Only the player's body counts: its lean point is a second collider on the same layer.
void SceneTrigger::entered(Collider& other) {
    if (!isActiveAndEnabled()) return;
    const KitPlayer* player = other.gameObject().getComponentInParent<KitPlayer>();
    if (!player || player->bodyCollider() != &other) return;
    // Counted before the call and whatever its result, so the objective marker moves on even if
    // the operation fails.
    timesCalled_ += 1;
    if (once) {
        // Switched off before the call, so a one-time trigger is already disabled while its
        // operation runs.
        setEnabled(false);
        if (TriggerVolume* volume = getComponent<TriggerVolume>()) volume->setEnabled(false);
    }
    call.invoke(*this);
}

} // namespace strike
