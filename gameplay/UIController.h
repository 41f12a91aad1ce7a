#pragma once
// UIController: the heads-up display of the gameplay scene and every panel around it — the
// mission briefing, the in-mission HUD (health, ammunition, throwable counters, enemies left,
// bomb button), the hint and flash-bang instruction panels, the pause menu (sound switch, look
// sensitivity) and the end panels (mission complete with its reward breakdown, game over,
// hostage level complete, bomb level complete). It pays the mission reward into the profile,
// unlocks the next level, doubles the reward after a rewarded video, and leaves the mission by
// loading the menu scene or reloading the level.
//
// The mission controller drives it; the HUD's own buttons call it directly. The operations
// forward to small parts: MissionBriefing, HudReadouts, HudButtons, HintPanels, EndPanels (the
// reward and its running totals) and PauseMenu. Every scene reference is a Ref set by the scene
// builder (scenes/HudBuilder) and is checked before use: a missing widget makes its step do
// nothing.

#include "gameplay/EndPanels.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace strike {

class AudioSource;
class Button;
class CombatFeedback;
class GameObject;
class Image;
class KitLook;
class ObjectiveMarker;
class Slider;
class Text;

class UIController : public Behaviour {
public:
    // The HUD of the running scene, registered when it is created. Reads as null once that
    // scene has unloaded (or the HUD object was destroyed).
    static inline Ref<UIController> instanse;

    UIController() = default;
    UIController(const UIController& other) = default;

    // --- scene references (set by the builder) ---
    Ref<GameObject> hudParent; // the in-mission HUD

    // Briefing panel.
    Ref<GameObject> levelStartParent;
    Ref<Text> missionDetailText;
    Ref<GameObject> startMissionBtn;

    // Mission-complete panel and its parts, revealed with scale tweens.
    Ref<GameObject> missionCompleteParent;
    Ref<GameObject> levelClearHeading;
    Ref<GameObject> enemiesKilledRow;
    Ref<GameObject> headShotsRow;
    Ref<GameObject> healtBonusRow;
    Ref<GameObject> centerLine;
    Ref<GameObject> totalRewardParent;
    Ref<GameObject> buttonParent;
    Ref<Text> enemiesKilledVal;
    Ref<Text> enemiesKilledBonus;
    Ref<Text> headShotsVal;
    Ref<Text> headShotsBonus;
    Ref<Text> healthRemainingVal;
    Ref<Text> healthRemainingBonus;
    Ref<Text> totalRewardText;
    Ref<Button> doubleRewardBtn; // doubles the reward for a rewarded video

    // The other end panels (the bomb one is shown by the mission controller).
    Ref<GameObject> gameOverParent;
    Ref<GameObject> hostageLevelCompleteParent;
    Ref<GameObject> plantBombCompletedParent;
    std::vector<Ref<Text>> endPanelFigures; // the figures line of each of these three panels

    // Hint offer, hint button, hint details and their text.
    Ref<GameObject> hintMenuParent;
    Ref<GameObject> hintBtnObj;
    Ref<GameObject> hintDeatilObj;
    Ref<Text> hintDetailText;

    Ref<GameObject> timerObj; // the mission timer display
    Ref<Text> timerText;      // its "MM:SS"
    // The one-line objective shown during play on bomb and hostage levels.
    Ref<GameObject> objectiveParent;
    Ref<Text> objectiveText;
    Ref<ObjectiveMarker> objectiveMarker; // over the next objective on screen

    // Throwable buttons and the flash-bang instructions.
    Ref<GameObject> flashbangBtn;
    Ref<GameObject> grenadeBtn;
    Ref<GameObject> flashBangInstructionPopup;

    // Counters.
    Ref<Text> ammoText;
    Ref<Image> ammoFillImage; // filled image: rounds left / rounds per reload
    Ref<Text> HPText;
    Ref<Text> grenadeCountText;
    Ref<Text> flashbangCountText;
    Ref<Text> enemyCount; // enemies left, written by the mission controller

    Ref<GameObject> headShotEffect;     // the headshot flash, activated by the mission controller
    Ref<CombatFeedback> combatFeedback; // damage flash, hit markers, low-health warning
    Ref<GameObject> bombBtn;            // carries a Button; plants the bomb
    Ref<GameObject> hpParent;           // the health display (hidden once the bomb is planted)

    // Pause menu and its controls.
    Ref<GameObject> pauseMenuParent;
    Ref<Slider> sensitivityslider;
    Ref<Image> soundsImg;
    std::shared_ptr<const Sprite> soundsOn; // may be null until the pictures exist
    std::shared_ptr<const Sprite> soundsOff;
    Ref<KitLook> lookControl; // told to re-read the sensitivity when the slider moves
    // The finer look settings (LookSettings); the kit look re-reads them on each change.
    Ref<Button> invertYBtn; // its first child's Text shows "ON" or "OFF"
    Ref<Slider> lookSensitivityYSlider;
    Ref<Slider> aimSensitivitySlider;

    // The fire button and the automatic-fire button of the auto-aim switch.
    Ref<GameObject> fireButton;
    Ref<GameObject> autoShootBtn;

    Ref<GameObject> loadingScreen;      // shown while a scene loads
    std::string sceneName = "GamePlay"; // the gameplay scene reloaded on restart

    // --- run-time state ---
    // The first and the second audio source on the HUD's own object, taken when it is enabled:
    // the click sound and the reward counter sound. Null when the object has fewer sources.
    AudioSource* btnClick() const;
    AudioSource* counterSound() const;
    // Running total of the rewards paid in this scene, and the total shown on the
    // mission-complete panel.
    int totalTemp2() const { return endPanels_.totalTemp2(); }
    int totalRewardEarned() const { return endPanels_.totalRewardEarned(); }

    // --- called by the mission controller ---
    // Waiting routines: the caller starts them (startRoutine(name, ui.showLevelStartDetails(m))).
    Routine showLevelStartDetails(std::string message);
    Routine showHud();
    void showMissionCompleteUI(int enemiesKilled, int enemiesReward, int headShots, int headshotsReward,
                               int healthRemaining, int healthBonusReward);
    void showGameOver();
    void showHostageLevelComplete();
    void doubleReward();
    void updateAmmoInfo(int bulletsLeft, int totalBullets);
    void updateHealth(int health);
    void updateGrenadeCounter(int val);
    // The running countdown's seconds left, or a negative value for none (the timer hides).
    void updateTimer(float secondsLeft);
    void showHintAndTimer();
    void showHintDetails(std::string hintText);
    void showBombBtn();
    void enableBombBtn();
    void hideBombBtn();
    void showBombTimer();
    void showPauseMenu();
    void hidePauseMenu();

    // --- bound to the HUD's own buttons and scene events ---
    void loadMainMenu(bool isNext);
    void restartLevel();
    void AutoAimPress(bool isAutoShoot);
    void sensitivitySliderOnClick();
    void invertYBtnOnClick();
    void lookSensitivityYSliderOnClick();
    void aimSensitivitySliderOnClick();
    void soundsBtnOnClick();
    void setUpSound();
    void showGrenadeBtns();
    void hideGrenadeBtns();
    void showFlashBangInstructions();
    void gotFlashBangInstructions();
    void updateFlashCounter(int val);
    // The player's shot struck a character: the crosshair's hit marker (head or body).
    void showHitMarker(bool head);
    // The mission's figures on the game-over, hostage and bomb panels.
    void showMissionFigures(const std::string& figures);
    // The objective line during play; an empty text hides it.
    void showObjective(std::string text);

protected:
    // Registers instanse and the named operations scene events call.
    void awake() override;
    // Stores "YES" under "isManualShoot", takes the audio sources, sets the slider.
    void onEnable() override;

private:
    void leaveMission(const std::string& scene);

    Ref<AudioSource> btnClick_;
    Ref<AudioSource> counterSound_;
    EndPanels endPanels_;
};

} // namespace strike
