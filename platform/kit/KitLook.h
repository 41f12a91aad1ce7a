#pragma once
// KitLook: the view rotation, on the camera's parent object (a root object that the camera
// places at the player's head). While aiming is permitted it turns the view each frame by the
// input's look X (yaw) and look Y (pitch), each × sensitivity × the time scale, so slow motion
// slows the look and a pause freezes it. Pitch is further × verticalFactor, and both axes are
// × aimFactor while the input aims down the sights (its zoom hold). With the on-UI option it first copies the
// pointer deltas (drag-to-aim) into look X/Y. Recoil kicks the view and wears off.
//
// The rotation is baseRotation × xRotation (yaw rotationX + recoilX about up) × yRotation (pitch
// of -(rotationY + recoilY) about right: positive rotationY looks up). In third person the camera
// owns the transform, so the look only keeps its angles. The look owns its object's rotation: the
// object's own starting rotation is replaced at start (baseRotation is identity unless set).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/gtc/quaternion.hpp>

namespace strike {

class KitInput;

class KitLook final : public Component {
public:
    KitLook() = default;
    KitLook(const KitLook& other) = default;

    static constexpr float kDefaultSensitivitySetting = 0.5f;

    // --- configuration ---
    float sensitivity = kDefaultSensitivitySetting * 2.5f + 0.5f;
    bool invertY = false;
    float aimFactor = 1.f;      // × sensitivity while aiming down the sights
    float verticalFactor = 1.f; // × sensitivity for pitch
    bool aimAllowed = true;     // the aim permission: no turning while false
    bool useUiPointer = false;  // take pointerX/Y as the look input (drag-to-aim)
    float pointerX = 0.f, pointerY = 0.f;
    float minimumY = -85.f, maximumY = 85.f; // pitch limits, degrees (positive looks up)
    float recoilRecovery = 10.f;             // degrees per second recoil wears off at
    Ref<KitInput> input;                     // empty: the scene's KitInput, found at start

    // --- state the camera reads and writes ---
    float rotationX = 0.f; // yaw, degrees, kept within [-360, 360]
    float rotationY = 0.f; // elevation, degrees
    float recoilX = 0.f, recoilY = 0.f;
    float horizontalDelta = 0.f; // yaw turned this frame
    float verticalDelta = 0.f;   // elevation turned this frame
    bool thirdPerson = false;
    bool idleOrbit = false;
    float playerMovedTime = 0.f; // last time the player turned the view
    glm::quat xRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat yRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat baseRotation{1.f, 0.f, 0.f, 0.f};

    // sensitivity = stored "Sensitivity" (float, default 0.5) × 2.5 + 0.5; invertY, aimFactor and
    // verticalFactor from the stored look settings (LookSettings).
    void reReadSensitivity();
    // Kicks the view up by `up` and sideways by `side` degrees.
    void addRecoil(float up, float side);
    // Turns the view to face `yawDegrees` (a teleport's facing), clearing the horizontal recoil.
    void faceYaw(float yawDegrees);
    // Heading the player walks by: yaw including recoil, degrees.
    float yaw() const { return rotationX + recoilX; }

protected:
    void start() override;
    void update() override;

private:
    void turn();
    void recover(float dt);
    void apply();
};

} // namespace strike
