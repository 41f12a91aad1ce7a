#pragma once
// SceneTrigger: a scene event of a level. On an object with a trigger collider and a
// TriggerVolume (watching the player's layer), it calls a named operation of the mission
// controller or of the level controller when the player walks in: once, or each time the player
// enters, as the level content says. SceneTimer calls the same kind of operation when its
// countdown runs out.
//
// Operations are called by name (Behaviour::callOperation); the one operation that takes an
// integer (takePlayerDamage) gets the content's argument.

#include "platform/core/Component.h"

#include <optional>
#include <string>

namespace strike {

class Collider;

class SceneTrigger : public Component {
public:
    enum class Target {
        Mission, // GameController::instance
        Level,   // the LevelController of the level this object belongs to
    };

    // What a scene event calls.
    struct Call {
        std::string operation;
        Target target = Target::Mission;
        std::optional<int> argument;

        // Calls the operation for the scene event `from` (an object under a level object). False,
        // logged, when its controller or the operation is missing.
        bool invoke(const Component& from) const;
    };

    SceneTrigger() = default;
    SceneTrigger(Call call, bool once) : call(std::move(call)), once(once) {}
    SceneTrigger(const SceneTrigger& other) : Component(other), call(other.call), once(other.once) {}

    Call call;
    bool once = true; // switch the trigger off after the first call

    // How many times the player set the trigger off.
    int timesCalled() const { return timesCalled_; }

protected:
    // Hooks the TriggerVolume on this object.
    void awake() override;

private:
    void entered(Collider& other);

    int timesCalled_ = 0;
};

} // namespace strike
