#pragma once
// HudActions: the callbacks behind the HUD's buttons. The scene builder fills them with the
// mission controller's and the touch input controller's operations; the on-screen buttons and
// the desktop keys, mouse and gamepad call the same ones.

#include <functional>

namespace strike {

// What the HUD's buttons call on the mission and input controllers. `bool` callbacks are hold
// buttons: true when the finger goes down on the button, false when it lifts.
struct HudActions {
    // Mission controller.
    std::function<void()> startMission;       // briefing start button (startMissionOnClick)
    std::function<void(bool)> fire;           // fire button (onFireBtnDown / onFireBtnUp)
    std::function<void()> selectMainGun;      // gun-switch button shown while the secondary is in hand
    std::function<void()> selectSecondaryGun; // gun-switch button shown while the main gun is in hand
    std::function<void()> selectGrenade;      // grenade button (selectBomb(1))
    std::function<void()> selectFlashBang;    // flash-bang button (selectBomb(2))
    std::function<void(bool)> throwGrenade;   // throw button (throughGrenade)
    std::function<void()> reload;             // reload button (reloadWeapon)
    std::function<void()> aim;                // aim button (Zooming)
    std::function<void(bool)> crouch;         // crouch button (Crouch)
    std::function<void(bool)> jump;           // jump button (Jump)
    std::function<void()> autoShoot;          // automatic-fire switch (OnAutoShoot)
    std::function<void()> showHint;           // hint button (showHintOnClick)
    std::function<void()> hintGotIt;          // hint details' close button (hintGotItOnClick)
    std::function<void()> pause;              // pause button (pauseGameOnClick)
    std::function<void()> resume;             // pause menu's resume button (resumeGameOnclick)
    std::function<void()> plantBomb;          // bomb button (plantBombOnClick)
    std::function<void()> doubleReward;       // result panel's double-reward button
    // Touch input controller.
    std::function<void(bool)> walk;    // walk button (walkBtnPreseed / walkBtnUnPressed)
    std::function<void(bool)> run;     // run button (runBtnPressed / runBtnUnPressed)
    std::function<void()> nextGrenade; // next-grenade button (selectNextGrenade)
};

} // namespace strike
