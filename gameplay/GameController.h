#pragma once
// GameController: the mission controller of the gameplay scene. When the scene starts it
// activates the level the menu chose ("SelectedLevel"), places the player at that level's start
// point, hands the chosen weapon ("selectedWeapon") to the kit, starts the briefing on the HUD,
// fades the music in and, one second later, starts the level's enemy spawning. Every frame it
// copies the player's health, the main gun's ammunition, the grenade count and the enemies left
// onto the HUD. It turns the level's "all enemies killed" into the mission reward and the kit's
// "player died" into game over. A mission ends once: the first of completion and game over wins,
// and neither pays or shows its panel a second time.
//
// The player's buttons and the objective operations (bomb, hostages, hints, grenades, pause) are
// declared here too: GameControllerActions.cpp holds the buttons, GameControllerThrowables.cpp
// the grenades and flash-bangs, GameControllerObjectives.cpp the hostage and bomb objectives.
//
// Every scene reference is set by the scene builder and checked before use.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class AudioClip;
class AudioSource;
class Button;
class GameObject;
class KitInput;
class KitAimBob;
class KitNpcHealth;
class KitPlayer;
class KitWeapon;
class KitWeaponRack;
class LevelController;
class MobleInputController;
class Sprite;
class Transform;
class UIController;

class GameController : public Behaviour {
public:
    // The live mission controller: the kit and the other controllers reach it through this. A
    // second controller never replaces a live one; reads as null once the scene has unloaded.
    static inline Ref<GameController> instance;

    GameController() = default;
    GameController(const GameController& other) = default;

    // --- scene references (set by the builder) ---
    std::vector<Ref<KitWeapon>> weapons; // weapons[i]: the weapon with store index i (kit number i + 1)
    Ref<KitWeaponRack> weaponRack;
    // The touch input controller; until it exists the kit input is the player's own KitInput.
    Ref<MobleInputController> input;
    Ref<Transform> mainPlayer; // moved to the level's start point
    Ref<Transform> playerBody; // the kit player character (distances)
    Ref<KitPlayer> _player;
    Ref<UIController> ui;
    std::vector<Ref<GameObject>> levels; // levels[n - 1] holds level n with its LevelController
    Ref<AudioSource> music;
    std::vector<std::shared_ptr<AudioClip>> deathClips; // played by the level controller
    std::vector<Ref<GameObject>> enemies;               // templates the spawners clone
    Ref<GameObject> falseEffectObj;                     // the flash-bang overlay
    std::vector<std::shared_ptr<AudioClip>> flashSound;
    Ref<GameObject> mainGunBottun;
    Ref<GameObject> seceondryGunButton;
    Ref<GameObject> shootBtn;
    Ref<Button> btn_AutoShoot;
    std::shared_ptr<const Sprite> spr_autoOn;
    std::shared_ptr<const Sprite> spr_autoOff;

    // --- state ---
    Ref<LevelController> level; // the active level's controller, set at scene start
    int playerHP = 100;         // the health shown, copied from the kit every frame
    int headShots = 0;
    int mainGunIndex = 0; // store index of the main gun
    bool isGrenadeSelected = false;

    // Music fade rate, volume per second, and the level the fade-in stops at.
    static constexpr float kMusicFadeRate = 0.5f;
    static constexpr float kMusicVolume = 0.4f;

    // Seconds the reload button stays pressed after a tap.
    static constexpr float kReloadPressSeconds = 0.2f;
    // "SecondaryWeapon" when absent: a store index, so kit weapon 6.
    static constexpr int kDefaultSecondaryWeapon = 5;
    // Profile keys of the throwables the player owns; a throw spends one.
    static inline const std::string grenadesKey = "Grenades";
    static inline const std::string flashbangsKey = "Flashbangs";
    // The bomb: the player closer than kBombBlastRadius world units takes kBombPlayerDamage and
    // nobody else is hurt; farther away every enemy takes kBombEnemyDamage. The player is moved
    // on and the completion panel shown kBombFollowUpSeconds after planting / exploding.
    static constexpr float kBombBlastRadius = 7.f;
    static constexpr float kBombPlayerDamage = 200.f;
    static constexpr float kBombEnemyDamage = 100.f;
    static constexpr float kBombFollowUpSeconds = 2.f;

    // --- the mission ---
    void DelayMy();        // 1 s after scene start: starts the level's enemy spawning
    void updateAmmoInfo(); // the main gun's rounds on the HUD, whichever weapon is in hand
    GameObject* GetRandomEnemy();
    void AddHeadShot();
    void setMissionCompleted();
    void addRewardAfterWatchingAd(int Amount, std::string type);
    void doubleRewardOnClick();
    void takePlayerDamage(int damageVal);
    void setGameOver();
    void freezeGame();
    Routine fadeInMusic();
    Routine fadeOutMusic();

    // Whether the mission has ended in completion (all kills, hostages reached, or the bomb
    // level cleared) or in game over.
    bool missionCompleted() const { return outcome_ == Outcome::Completed; }
    bool gameOver() const { return outcome_ == Outcome::GameOver; }

    // Calls a scene operation that takes an integer argument (takePlayerDamage). False, logged,
    // for a name that takes none.
    bool callOperation(std::string_view name, int argument);
    using Behaviour::callOperation;

    // --- the player's buttons and the objectives ---
    void startMissionOnClick();
    void onFireBtnDown();
    void onFireBtnUp();
    void selectMainGun();
    void selectSecondaryGun();
    void selectBomb(int index);
    void throughGrenade(bool status);
    void CustomFlashBang();
    void showFlashEffect();
    void reloadWeapon();
    void stopReload();
    void Zooming();
    void Crouch(bool status);
    void Jump(bool status);
    void OnAutoShoot();
    void InitAutoShoot();
    void showHintMenu();
    void showHintOnClick();
    void hintGotItOnClick();
    void takePlayerInput();
    void setHostageLevelCompleted();
    void hostagesBurnt();
    void enablePlantBomb();
    void showBombBtn();
    void plantBombOnClick();
    void ChangePlayerPosition();
    void detotanteBomb();
    void clearBombLevel();
    void pauseGameOnClick();
    void resumeGameOnclick();

    // The throwables the player owns: 1 grenades ("Grenades"), 2 flash-bangs ("Flashbangs");
    // 0 for any other index.
    static int throwableCount(int index);
    bool bombPlanted() const { return bombPlanted_; }

protected:
    // The scene-start sequence.
    void awake() override;
    // The HUD refresh.
    void update() override;

private:
    enum class Outcome { Playing, Completed, GameOver };

    void defineOperations();
    void chooseWeapon();
    void activateLevel();
    void placePlayer();
    KitWeapon* mainGun() const;
    // The kit's virtual input: the input controller's when there is one, else the player's.
    KitInput* kitInput() const;
    void playClick();
    // The touch input controller: `input`, else the scene's one (remembered).
    MobleInputController* inputController();
    void setGrenadeHold(bool hold);
    // Puts the gun away from a grenade and draws kit weapon `weaponNumber`; false (logged by
    // `caller`) when the rack lacks it or it is a grenade.
    bool drawGun(int weaponNumber, std::string_view caller);
    KitAimBob* aimBob() const;
    // Throwables: loads each grenade weapon of the kit with one throw when the profile owns one,
    // and watches the throws so each spends one from the profile.
    void loadThrowables();
    Routine watchThrows();
    void spendThrowable(int index);
    void refreshThrowableCounters();
    bool endedFrozen() const;

    Outcome outcome_ = Outcome::Playing;
    int grenadeCount = 0; // the profile's counts, read when a throwable button is pressed
    int flashCount = 0;
    int throwsSeen_[2] = {0, 0}; // each grenade weapon's throws when the watch began
    bool bombPlanted_ = false;
    bool hostagesSaved_ = false;
    std::vector<Ref<KitNpcHealth>> blastTargets_; // reused by detotanteBomb
};

} // namespace strike
