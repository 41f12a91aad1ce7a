#pragma once
// KitBodyModel: the player's third-person body, a separate object that follows the player's
// feet and heading each frame. Its MeshRenderers (on it and its children) are shown only while
// the look is in third person, so a first-person view never sees the inside of the body; the
// first-person view models under `firstPersonView` are shown the other way round, so the
// third-person view never sees a gun floating before the camera.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

#include <vector>

namespace strike {

class GameObject;
class KitLook;
class MeshRenderer;
class Transform;

class KitBodyModel final : public Component {
public:
    KitBodyModel() = default;
    KitBodyModel(const KitBodyModel& other) = default;

    Ref<Transform> player;            // the player object it follows; empty: does not move
    Ref<KitLook> look;                // empty: the scene's
    Ref<GameObject> firstPersonView;  // optional: its renderers are drawn only in first person
    float lastViewSwitchTime = -1e9f; // stamped by the camera when the view returns to first person

protected:
    void start() override;
    void lateUpdate() override;

private:
    void show(bool visible);

    struct State {
        std::vector<Ref<MeshRenderer>> renderers, viewRenderers;
        bool shown = true;
        bool known = false;
    };
    KitRuntime<State> state_;
};

} // namespace strike
