#pragma once
// CameraControl: the mission's main camera. Every frame (after the player moved and the look
// turned) it places the camera at the player's head with smoothing, eye-height damping and the
// walking bob, rolls it from strafing, leaning and turning (more in slow motion), and dips the
// weapon after a landing. With third person allowed, the kit input's camera toggle switches to
// an orbit behind the player: zoom (the "Mouse Scroll Wheel" axis while the toggle is held),
// over-the-shoulder offset and a sphere-cast pull-in before walls; scoping with a weapon that
// zooms in first person drops back to first person until the scope ends; a short tap switches
// back. It publishes the player object and the weapon object; the enemy behaviour finds the
// player through it (AI::setPlayerSource is fed while this camera lives).
//
// Layout it relies on: this object is the main camera; its parent carries KitLook and
// KitViewOffsets; `playerObj` carries KitPlayer, KitMover, KitAimBob, KitInput and optionally
// KitOriginShift; the kit player's weapon object carries KitWeaponSway and KitWeaponRack; this
// object may carry an Animator whose layer-0 state, once over 99 % done, clears CameraAnglesAnim.
//
// Units: world units, seconds of scaled time, degrees. While the game is paused (time scale 0)
// or any frame time is not positive only the landing dip runs; the camera keeps its place.
// Files: CameraControl.cpp (set-up, frame order, head position, landing dip),
// CameraControlFirstPerson.cpp (rolls and bob), CameraControlThirdPerson.cpp (view toggle, orbit,
// zoom, switching), CameraControlLineOfSight.cpp (ClampAngle, the pull-in cast).

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kit/KitRuntime.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace strike {

class Animator;
class GameObject;
class KitAimBob;
class KitBodyModel;
class KitInput;
class KitLook;
class KitMover;
class KitOriginShift;
class KitPlayer;
class KitViewOffsets;
class KitWeapon;
class KitWeaponRack;
class KitWeaponSway;
class Transform;

class CameraControl : public Component {
public:
    CameraControl() = default;
    CameraControl(const CameraControl& other) = default;

    // Tags whose objects never pull the third-person camera in.
    static constexpr const char* kUsableTag = "Usable";
    static constexpr const char* kNoHitMarkTag = "NoHitMark";

    // --- published (read by the enemy behaviour) ---
    Ref<GameObject> playerObj; // scene reference
    Ref<GameObject> weaponObj; // the kit player's weapon object, taken before the first frame

    // --- scene settings ---
    Ref<KitBodyModel> playerBodyComponent; // optional third-person body
    bool constantLooking = false;          // third person: never orbit freely
    glm::vec3 CameraAnglesAnim{0.f};       // extra angles written by camera animation
    float returnSpeedAmt = 4.f;            // per second the camera's local rotation returns to level
    float landTime = 0.35f;                // seconds of the landing dip
    float landAmt = 1.f;                   // depth rate of the landing dip
    bool allowThirdPerson = true, allowFirstPerson = true;
    bool thirdPersonActive = false;
    float camSmoothSpeed = 0.075f; // position smoothing time while the player is attached normally
    float movingTime = 0.f; // last forced player move (others write it): no smoothing or dip for 0.75 s
    glm::vec2 offset{0.f};  // third-person shoulder offset (x sideways, y up)
    float minZoom = 1.45f, maxZoom = 10.f;         // third-person distance limits
    float verticalMin = -25.f, verticalMax = 85.f; // third-person pitch limits
    float sphereSizeTpCol = 0.3f;                  // radius of the pull-in sphere cast
    float rayTestPadding = -0.5f;       // added to the pull-in: how close to obstacles the camera comes
    float fpZoomHeadHeight = 1.27f;     // offset height blended to when switching back
    float tpModeSwitchZoomDist = 0.65f; // orbit distance at the switch moments
    bool viewUnderwater = false;
    std::uint32_t clipMask = 1u; // layers the pull-in tests

    // Seconds after movingTime during which smoothing and the weapon dip are suspended.
    static constexpr float kForcedMoveSeconds = 0.75f;

    // The angle reduced by a floating remainder of 360 (sign of the input), then clamped.
    static float ClampAngle(float angle, float min, float max);
    // Pull-in for the orbit from `target` along `direction` over the wanted zoom distance: 0 with
    // nothing in the way, else (hit distance - zoom distance + rayTestPadding), negative. Objects
    // tagged "Usable" or "NoHitMark" are passed through (the cast goes on behind them).
    float AdjustLineOfSight(const glm::vec3& target, const glm::vec3& direction);

    // --- run-time state, for the HUD, tools and tests ---
    struct State {
        // links, taken before the first frame
        Ref<Transform> myTransform, playerObjTransform, mainCameraTransform;
        Ref<KitMover> FPSWalkerComponent;
        Ref<KitAimBob> aimComponent;
        Ref<KitLook> MouseLookComponent;
        Ref<KitOriginShift> recenterComponent;
        Ref<KitPlayer> playerComponent;
        Ref<KitInput> InputComponent;
        Ref<KitWeaponSway> swayComponent;
        Ref<KitViewOffsets> camAnimsComponent;
        Ref<KitWeaponRack> weaponRackComponent;
        Ref<KitWeapon> currentWeaponComponent;
        Ref<Animator> animator;
        bool linked = false, warned = false;

        glm::quat tempCamAngles{1.f, 0.f, 0.f, 0.f};
        float deltaAmt = 0.f;
        bool landState = false;
        float landStartTime = -1e9f, landValue = 0.f, gunDown = 0.f;
        glm::vec3 dampVel{0.f};
        float lerpSpeedAmt = 0.f;
        glm::vec3 targetPos{1.f}, tempLerpPos{1.f}, camPos{0.f}, targetPos2{0.f};
        float rollAmt = 0.f, lookRollAmt = 0.f;
        glm::vec2 offsetAmt{0.f};
        float vertical = 0.f, horizontal = 0.f;
        bool angleState = false, tpState = false, tpPressState = true, tpSwitching = false,
             tpScopeState = false, zoomState = false;
        float tpPressTime = -1e9f;
        bool rotating = false, idleRotating = false, rotated = false;
        float zoomDistance = 0.f, previousZoomDist = 0.f;
        float smoothedDistance = 0.f, targetDistance = 0.f, currentDistance = 0.f;
        glm::vec3 direction{0.f, 0.f, -1.f};
        glm::quat camRotation{1.f, 0.f, 0.f, 0.f};
        float distanceVelocity = 0.f, dampVelocity = 0.f;
        float dampOrg = 0.f, stancePos = 0.f, stancePosAmt = 0.f;
    };
    const State& state() const { return *state_; }

protected:
    void awake() override;
    void start() override;
    // After every update, routine, navigation step and physics sync of the frame.
    void lateUpdate() override;

private:
    bool link();
    void followFrame(); // steps 1 to 11
    void viewToggle(float now, float dt);
    void scopeInThirdPerson(float now);
    void clearFinishedAnimation();
    void smoothPosition(float now, float dt, float sdt);
    void stanceAndHead(float dt, float sdt);
    void placeHead();
    bool attachedNormally() const;
    void thirdPerson(float now, float sdt);
    void enterThirdPerson(float now);
    void orbitDistance(float now, float sdt);
    void switchBack(float now, float sdt);
    void zoom(float now);
    bool freeOrbit(float now) const;
    void placeOrbit(float now);
    // `wanted` moved toward `pivot` out of any wall between them and lifted above the floor.
    glm::vec3 keepClear(const glm::vec3& pivot, const glm::vec3& wanted);
    void firstPerson(float now, float dt);
    void leaveThirdPerson(float now);
    void rollAndBob(float dt);
    void landingDip(float now, float dt);
    float scrollAxis() const;
    Transform* cameraParent() const;

    KitRuntime<State> state_;
};

} // namespace strike
