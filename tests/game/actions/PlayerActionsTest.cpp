// The mission controller's button operations: the kit input flags they press, the guns they
// draw, the throwables they spend, and the HUD and clock states they switch.

#include "ActionsRig.h"

#include "gameplay/MobleInputController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Clock.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitAimBob.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <vector>

namespace strike::test {
namespace {

TEST(PlayerActions, EachButtonSetsItsKitInputFlag) {
    struct Case {
        const char* name;
        std::function<void(GameController&)> press;
        std::function<bool(const KitInput&)> flag;
        bool expected;
    };
    const Case cases[] = {
        {"fire down", [](GameController& gc) { gc.onFireBtnDown(); },
         [](const KitInput& in) { return in.fireHold; }, true},
        {"fire up",
         [](GameController& gc) {
             gc.onFireBtnDown();
             gc.onFireBtnUp();
         },
         [](const KitInput& in) { return in.fireHold; }, false},
        {"jump down", [](GameController& gc) { gc.Jump(true); },
         [](const KitInput& in) { return in.jumpPress; }, true},
        {"jump up",
         [](GameController& gc) {
             gc.Jump(true);
             gc.Jump(false);
         },
         [](const KitInput& in) { return in.jumpPress; }, false},
        {"crouch down", [](GameController& gc) { gc.Crouch(true); },
         [](const KitInput& in) { return in.crouchHold; }, true},
        {"crouch up",
         [](GameController& gc) {
             gc.Crouch(true);
             gc.Crouch(false);
         },
         [](const KitInput& in) { return in.crouchHold; }, false},
        {"aim once", [](GameController& gc) { gc.Zooming(); }, [](const KitInput& in) { return in.zoomHold; },
         true},
        {"aim twice",
         [](GameController& gc) {
             gc.Zooming();
             gc.Zooming();
         },
         [](const KitInput& in) { return in.zoomHold; }, false},
        {"throw held", [](GameController& gc) { gc.throughGrenade(true); },
         [](const KitInput& in) { return in.grenadeHold; }, true},
        {"throw let go",
         [](GameController& gc) {
             gc.throughGrenade(true);
             gc.throughGrenade(false);
         },
         [](const KitInput& in) { return in.grenadeHold; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsRig rig([](PreferenceStore& p) { p.setInt("Grenades", 1); }); // something to throw
        c.press(rig.gc());
        EXPECT_EQ(c.flag(rig.input()), c.expected);
    }
}

// The caption of a gun-switch button.
std::string caption(const Ref<GameObject>& button) {
    for (Transform* child : button->transform().children())
        if (const Text* text = child->gameObject().getComponent<Text>()) return text->text();
    return {};
}

// Store index 0 is kit weapon 1; "SecondaryWeapon" absent is kit weapon 6. Each button names the
// gun it draws (the last word of the store name: "Gun 5" → "5"), and the ammunition shown is the
// gun in hand's.
TEST(PlayerActions, GunButtonsDrawTheirGunAndSwapWhichButtonShows) {
    struct Case {
        std::optional<int> secondaryKey;
        int secondaryWeapon;
    };
    for (const Case& c : {Case{std::nullopt, 6}, Case{2, 3}}) {
        SCOPED_TRACE(c.secondaryWeapon);
        ActionsRig rig([&](PreferenceStore& p) {
            if (c.secondaryKey) p.setInt("SecondaryWeapon", *c.secondaryKey);
        });
        GameController& gc = rig.gc();
        ASSERT_EQ(rig.weaponInHand(), 1);
        EXPECT_EQ(caption(gc.seceondryGunButton), std::to_string(c.secondaryWeapon - 1));
        EXPECT_EQ(caption(gc.mainGunBottun), "0");
        gc.selectSecondaryGun();
        rig.run(1.f);
        EXPECT_EQ(rig.weaponInHand(), c.secondaryWeapon);
        KitWeapon& secondary = *rig.rack().weapon(c.secondaryWeapon);
        secondary.bulletsLeft = 2;
        rig.tick();
        EXPECT_EQ(rig.text(rig.ui().ammoText), "2/" + std::to_string(secondary.bulletsPerClip));
        EXPECT_FALSE(gc.seceondryGunButton->activeSelf());
        EXPECT_TRUE(gc.mainGunBottun->activeSelf());
        gc.selectMainGun();
        rig.run(1.f);
        EXPECT_EQ(rig.weaponInHand(), 1);
        EXPECT_TRUE(gc.seceondryGunButton->activeSelf());
        EXPECT_FALSE(gc.mainGunBottun->activeSelf());
    }
}

// A grenade in hand: the first fire press puts it away and fires nothing; the next one fires.
TEST(PlayerActions, FireWithAGrenadeInHandDrawsTheMainGunFirst) {
    ActionsRig rig([](PreferenceStore& p) { p.setInt("Grenades", 3); });
    GameController& gc = rig.gc();
    KitWeapon& mainGun = *gc.weapons[0];
    gc.selectBomb(1);
    rig.run(1.f);
    ASSERT_EQ(rig.weaponInHand(), kFragWeapon);
    gc.onFireBtnDown();
    EXPECT_FALSE(rig.input().fireHold);
    EXPECT_FALSE(gc.isGrenadeSelected());
    rig.run(1.f);
    gc.onFireBtnUp();
    EXPECT_EQ(rig.weaponInHand(), 1);
    EXPECT_EQ(mainGun.shotsFired(), 0);
    EXPECT_EQ(PreferenceStore::current().getInt("Grenades"), 3); // putting it away throws nothing
    gc.onFireBtnDown();
    rig.tick(2);
    EXPECT_EQ(mainGun.shotsFired(), 1);
}

// Each throw spends one from the profile through the clamped adder; at 0 the button does nothing.
TEST(PlayerActions, AThrowSpendsOneAndAnEmptyCountRefusesTheButton) {
    struct Case {
        int index;
        const char* key;
        int weapon;
    };
    for (const Case& c : {Case{1, "Grenades", kFragWeapon}, Case{2, "Flashbangs", kFlashWeapon}}) {
        SCOPED_TRACE(c.key);
        ActionsRig rig([&](PreferenceStore& p) { p.setInt(c.key, 1); });
        GameController& gc = rig.gc();
        gc.selectBomb(c.index);
        EXPECT_TRUE(gc.isGrenadeSelected());
        EXPECT_TRUE(rig.input().grenadeHold);
        rig.run(1.f);
        ASSERT_EQ(rig.weaponInHand(), c.weapon);
        gc.throughGrenade(true);
        rig.tick();
        gc.throughGrenade(false);
        rig.tick();
        EXPECT_EQ(PreferenceStore::current().getInt(c.key, -1), 0);
        EXPECT_EQ(GameController::throwableCount(c.index), 0);
        EXPECT_FALSE(gc.isGrenadeSelected());
        rig.run(1.f);
        EXPECT_EQ(rig.weaponInHand(), 1); // the kit draws the gun again
        if (c.index == 2) {
            EXPECT_EQ(rig.text(rig.ui().flashbangCountText), "0");
        }

        gc.selectBomb(c.index); // nothing left
        rig.run(1.f);
        EXPECT_FALSE(gc.isGrenadeSelected());
        EXPECT_FALSE(rig.input().grenadeHold);
        EXPECT_EQ(rig.weaponInHand(), 1);
        EXPECT_EQ(PreferenceStore::current().getInt(c.key, -1), 0);

        // THROW with nothing left brings nothing to hand and throws nothing.
        const int thrown = rig.rack().weapon(c.weapon)->shotsFired();
        gc.throughGrenade(true);
        rig.run(1.f);
        EXPECT_FALSE(rig.input().grenadeHold);
        EXPECT_EQ(rig.weaponInHand(), 1);
        gc.throughGrenade(false);
        rig.run(1.f);
        EXPECT_EQ(rig.rack().weapon(c.weapon)->shotsFired(), thrown);
        EXPECT_EQ(rig.weaponInHand(), 1);
    }
}

// THROW with a gun in hand throws the kit's current throwable when one is owned and spends it;
// at count 0 (the profile's default) nothing comes to hand, also when pressed again.
TEST(PlayerActions, ThrowFromAGunThrowsOnlyWhatTheCountAllows) {
    for (const int owned : {0, 1}) {
        SCOPED_TRACE(owned);
        ActionsRig rig([&](PreferenceStore& p) { p.setInt("Grenades", owned); });
        GameController& gc = rig.gc();
        KitWeapon& frag = *rig.rack().weapon(kFragWeapon);
        for (int press = 0; press < 2; ++press) {
            gc.throughGrenade(true);
            rig.run(1.f);
            EXPECT_EQ(rig.weaponInHand(), owned > 0 && press == 0 ? kFragWeapon : 1);
            gc.throughGrenade(false);
            rig.run(1.f);
            EXPECT_EQ(rig.weaponInHand(), 1); // never left in hand after a throw
        }
        EXPECT_EQ(frag.shotsFired(), owned);
        EXPECT_EQ(PreferenceStore::current().getInt("Grenades", -1), 0);
        EXPECT_EQ(rig.text(rig.ui().grenadeCountText), "0");
    }
}

TEST(PlayerActions, ReloadPressLastsAFifthOfASecondPerTapAndNotDuringAReload) {
    ActionsRig rig;
    GameController& gc = rig.gc();
    KitInput& in = rig.input();
    // Full magazine, so the kit starts no reload. Taps at 0 and 0.1 s: the first tap's release
    // comes at 0.2 s and the second tap's at 0.3 s.
    gc.reloadWeapon();
    rig.run(0.1f);
    EXPECT_TRUE(in.reloadPress);
    gc.reloadWeapon();
    rig.run(0.12f); // 0.22 s
    EXPECT_FALSE(in.reloadPress);
    in.reloadPress = true; // something else presses it: the second tap's release still comes
    rig.run(0.1f);         // 0.32 s
    EXPECT_FALSE(in.reloadPress);

    KitAimBob& bob = *rig.object("Player").getComponent<KitAimBob>();
    bob.reloading = true;
    gc.reloadWeapon();
    EXPECT_FALSE(in.reloadPress);
    gc.Zooming(); // aiming is left alone during a reload too
    EXPECT_FALSE(in.zoomHold);
}

TEST(PlayerActions, AutoShootSwitchTogglesTheIntegerTheFireButtonAndThePicture) {
    ActionsRig rig;
    GameController& gc = rig.gc();
    PreferenceStore& prefs = PreferenceStore::current();
    ASSERT_EQ(prefs.getString("isManualShoot"), "YES"); // stored by the HUD when it was enabled
    const Image& picture = *gc.btn_AutoShoot->getComponent<Image>();
    for (int expected : {1, 0, 1}) {
        SCOPED_TRACE(expected);
        gc.OnAutoShoot();
        EXPECT_EQ(prefs.getInt("isManualShoot", -1), expected);
        EXPECT_EQ(gc.shootBtn->activeSelf(), expected == 0);
        EXPECT_EQ(picture.sprite(), expected == 1 ? gc.spr_autoOn : gc.spr_autoOff);
    }
}

TEST(PlayerActions, PauseAndHintStopTheClockUntilDismissed) {
    struct Case {
        const char* name;
        void (GameController::*open)();
        void (GameController::*close)();
        Ref<GameObject> UIController::*panel;
    };
    const Case cases[] = {
        {"pause", &GameController::pauseGameOnClick, &GameController::resumeGameOnclick,
         &UIController::pauseMenuParent},
        {"hint", &GameController::showHintOnClick, &GameController::hintGotItOnClick,
         &UIController::hintDeatilObj},
        // The offer hides the HUD: the clock stops with it, and either of its buttons starts it.
        {"hint offer", &GameController::showHintMenu, &GameController::hintGotItOnClick,
         &UIController::hintMenuParent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsRig rig;
        GameController& gc = rig.gc();
        UIController& ui = rig.ui();
        if (c.open == &GameController::showHintOnClick) gc.showHintMenu();
        (gc.*c.open)();
        EXPECT_EQ(rig.engine.clock().timeScale(), 0.f);
        EXPECT_TRUE((ui.*c.panel)->activeInHierarchy());
        EXPECT_FALSE(ui.hudParent->activeSelf());
        if (c.open == &GameController::showHintOnClick) {
            EXPECT_EQ(rig.text(ui.hintDetailText), "Hint of level 3");
        }
        const float before = rig.engine.clock().time();
        rig.run(1.f);
        EXPECT_EQ(rig.engine.clock().time(), before);
        (gc.*c.close)();
        EXPECT_EQ(rig.engine.clock().timeScale(), 1.f);
        EXPECT_FALSE((ui.*c.panel)->activeInHierarchy());
        EXPECT_TRUE(ui.hudParent->activeSelf());
    }
}

// After game over the clock freezes; a resume must not thaw it.
TEST(PlayerActions, AnEndedMissionCannotBePausedOrThawed) {
    ActionsRig rig;
    GameController& gc = rig.gc();
    gc.setGameOver();
    rig.run(2.f);
    ASSERT_EQ(rig.engine.clock().timeScale(), 0.f);
    gc.pauseGameOnClick();
    EXPECT_FALSE(rig.ui().pauseMenuParent->activeSelf());
    gc.resumeGameOnclick();
    gc.hintGotItOnClick();
    EXPECT_EQ(rig.engine.clock().timeScale(), 0.f);
}

TEST(PlayerActions, TakingControlStopsWalkingAndRunningAndHidesTheHud) {
    ActionsRig rig;
    MobleInputController& controller = *rig.engine.scene().findObjectOfType<MobleInputController>();
    controller.runBtnPressed();
    rig.tick();
    ASSERT_TRUE(rig.input().sprintHold);
    rig.gc().takePlayerInput();
    EXPECT_FALSE(rig.input().sprintHold);
    EXPECT_FALSE(rig.ui().hudParent->activeSelf());
    rig.run(0.5f); // the run eases out
    EXPECT_EQ(rig.input().moveY, 0.f);
}

TEST(PlayerActions, FlashBangShowsTheOverlayAndPlaysOneBangOnTheMusic) {
    ActionsRig rig;
    GameController& gc = rig.gc();
    gc.flashSound = {AudioClip::fromSamples("bang", std::vector<std::int16_t>(4410, 1000), 1, 44100)};
    AudioSource& music = *gc.music;
    const std::size_t before = music.oneShotCount();
    gc.CustomFlashBang();
    EXPECT_TRUE(gc.falseEffectObj->activeSelf());
    EXPECT_EQ(music.oneShotCount(), before + 1);
}

// The player's own flash-bang blinds them only where they see it go off: in reach, in front of
// the eye and not behind a wall. Every burst is heard.
TEST(PlayerActions, AThrownFlashBangBlindsThePlayerOnlyWhereTheySeeIt) {
    struct Case {
        const char* name;
        glm::vec3 ahead; // eye space: x right, y up, z forward (world units)
        bool wall;       // a wall stands 2 units ahead
        bool blinded;
    };
    const Case cases[] = {
        {"in front, in reach", {0.5f, 0.f, 5.f}, false, true},
        {"behind the player", {0.f, 0.f, -5.f}, false, false},
        {"beside, past the view's edge", {5.f, 0.f, 0.5f}, false, false},
        {"in front, out of reach", {0.f, 0.f, 15.f}, false, false},
        {"in front, behind a wall", {0.f, 0.f, 5.f}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionsRig rig;
        GameController& gc = rig.gc();
        gc.flashSound = {AudioClip::fromSamples("bang", std::vector<std::int16_t>(4410, 1000), 1, 44100)};
        const Transform& eye = *gc._player->cameraTransform;
        auto at = [&](glm::vec3 local) {
            return eye.position() + eye.right() * local.x + eye.up() * local.y + eye.forward() * local.z;
        };
        if (c.wall) {
            GameObject& wall = rig.engine.scene().createObject("Wall");
            wall.setLayer(10);
            wall.transform().setPositionAndRotation(at({0.f, 0.f, 2.f}), eye.rotation());
            wall.addComponent<BoxCollider>(glm::vec3(6.f, 6.f, 0.4f));
            rig.tick();
        }
        const std::size_t before = gc.music->oneShotCount();
        gc.flashBangBurst(at(c.ahead), 10.f);
        EXPECT_EQ(gc.falseEffectObj->activeSelf(), c.blinded);
        EXPECT_EQ(gc.music->oneShotCount(), before + 1);
    }
}

} // namespace
} // namespace strike::test
