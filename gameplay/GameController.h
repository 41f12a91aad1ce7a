#pragma once
// GameController: the mission controller of the gameplay scene. When the scene starts it
// activates the level the menu chose ("SelectedLevel"), places the player at that level's start
// point, hands the chosen weapon ("selectedWeapon") to the kit, starts the briefing on the HUD,
// fades the music in and, one second later, starts the level's enemy spawning. Every frame it
// copies the player's health, the main gun's ammunition, the grenade count and the enemies left
// onto the HUD.
//
// Its operations are the names the HUD's buttons, the kit's hooks and the level's scene events
// call; most forward to a small part that owns the work and its state: MissionOutcome (the end of
// the mission and its reward), GunButtons, ThrowableButtons, BombObjective, HostageObjective,
// PauseAndHints and MissionMusic. The parts reach the scene through the references below.
//
// Every scene reference is set by the scene builder and checked before use.

#include "gameplay/BombObjective.h"
#include "gameplay/GunButtons.h"
#include "gameplay/HostageObjective.h"
#include "gameplay/MissionOutcome.h"
#include "gameplay/PauseAndHints.h"
#include "gameplay/ThrowableButtons.h"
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

    // The active level's controller: set at scene start (a rig without level objects may set
    // it); the kit's hooks and the spawners reach the level through it.
    Ref<LevelController> level;

    // --- state, owned by the parts ---
    int playerHP() const { return outcome_.playerHP(); } // the health shown, copied from the kit every frame
    int headShots() const { return outcome_.headShots(); }
    int mainGunIndex() const { return guns_.mainGunIndex(); } // store index of the main gun
    bool isGrenadeSelected() const { return throwables_.selected(); }

    // The bomb's reach, which the autoplay bot keeps clear of.
    static constexpr float kBombBlastRadius = BombObjective::kBlastRadius;

    // --- the mission ---
    void DelayMy();        // 1 s after scene start: starts the level's enemy spawning
    void updateAmmoInfo(); // the rounds of the gun in hand (the last gun while a throwable is)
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
    bool missionCompleted() const { return outcome_.completed(); }
    bool gameOver() const { return outcome_.gameOver(); }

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
    // A flash-bang the player threw went off: it blinds the player only where they see it.
    void flashBangBurst(const glm::vec3& at, float radius);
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
    bool bombPlanted() const { return bomb_.planted(); }
    // "ENEMIES KILLED 3 OF 5 / HEADSHOTS 2   TIME 01:23" (two lines), for the end panels; the time
    // runs from the mission's start button.
    std::string missionFigures() const;

protected:
    // The scene-start sequence.
    void awake() override;
    // The HUD refresh.
    void update() override;

private:
    void defineOperations();
    void activateLevel();
    void placePlayer();
    // The game-over screen and the hostage panel keep the clock frozen whatever menu closes.
    bool endedFrozen() const { return outcome_.gameOver() || hostages_.saved(); }

    MissionOutcome outcome_;
    GunButtons guns_;
    ThrowableButtons throwables_;
    BombObjective bomb_;
    HostageObjective hostages_;
    PauseAndHints pause_;
    float missionStartedAt_ = 0.f;
};

} // namespace strike
