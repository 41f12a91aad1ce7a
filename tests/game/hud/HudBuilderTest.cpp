// The HUD builder: every UIController reference wired, buttons reaching their handlers through
// the event system, hold buttons pairing press and release, a layout that fits phone screens and
// holds apart on every shape from 4:3 to 21:9, and a HUD built inside a loading scene waking fully
// wired.

#include "platform/touch/TouchJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/hud/HudScreenShape.h"
#include "scenes/hud/HudWidgets.h"
#include "tests/game/hud/HudRig.h"

#include <cmath>
#include <functional>

namespace strike::test {
namespace {

// Builds the real HUD in a HudRig and checks it as a player meets it, with scripted touches that
// go through the event system. A test opens the panel it needs and ticks so that layout and
// animations catch up; only then does it click or press, and the result is read from the handler
// names logged in rig.calls or from the state of the controller, the scene or the preference
// store. The layout tests send no touches and compare the screen rectangles of the widgets
// instead. Hand preference and screen size go into the rig's constructor, because the HUD is laid
// out from them.
TEST(HudBuilder, SetsEveryReferenceOfTheControllerAndReturnsTheControls) {
    HudRig rig;
    UIController& u = rig.ui;
    // Every reference is reduced to a bool beside its name, so a missing one fails under that name
    // and the loop still checks the others. Two rows compare addresses instead: the slider and the
    // fire button must be the same objects in the controller and in the returned controls.
    const std::pair<const char*, bool> refs[] = {
        {"hudParent", bool(u.hudParent)},
        {"levelStartParent", bool(u.levelStartParent)},
        {"missionDetailText", bool(u.missionDetailText)},
        {"startMissionBtn", bool(u.startMissionBtn)},
        {"missionCompleteParent", bool(u.missionCompleteParent)},
        {"levelClearHeading", bool(u.levelClearHeading)},
        {"enemiesKilledRow", bool(u.enemiesKilledRow)},
        {"headShotsRow", bool(u.headShotsRow)},
        {"healtBonusRow", bool(u.healtBonusRow)},
        {"centerLine", bool(u.centerLine)},
        {"totalRewardParent", bool(u.totalRewardParent)},
        {"buttonParent", bool(u.buttonParent)},
        {"enemiesKilledVal", bool(u.enemiesKilledVal)},
        {"enemiesKilledBonus", bool(u.enemiesKilledBonus)},
        {"headShotsVal", bool(u.headShotsVal)},
        {"headShotsBonus", bool(u.headShotsBonus)},
        {"healthRemainingVal", bool(u.healthRemainingVal)},
        {"healthRemainingBonus", bool(u.healthRemainingBonus)},
        {"totalRewardText", bool(u.totalRewardText)},
        {"doubleRewardBtn", bool(u.doubleRewardBtn)},
        {"gameOverParent", bool(u.gameOverParent)},
        {"hostageLevelCompleteParent", bool(u.hostageLevelCompleteParent)},
        {"plantBombCompletedParent", bool(u.plantBombCompletedParent)},
        {"hintMenuParent", bool(u.hintMenuParent)},
        {"hintBtnObj", bool(u.hintBtnObj)},
        {"hintDeatilObj", bool(u.hintDeatilObj)},
        {"hintDetailText", bool(u.hintDetailText)},
        {"timerObj", bool(u.timerObj)},
        {"flashbangBtn", bool(u.flashbangBtn)},
        {"grenadeBtn", bool(u.grenadeBtn)},
        {"flashBangInstructionPopup", bool(u.flashBangInstructionPopup)},
        {"ammoText", bool(u.ammoText)},
        {"ammoFillImage", bool(u.ammoFillImage)},
        {"HPText", bool(u.HPText)},
        {"grenadeCountText", bool(u.grenadeCountText)},
        {"flashbangCountText", bool(u.flashbangCountText)},
        {"enemyCount", bool(u.enemyCount)},
        {"headShotEffect", bool(u.headShotEffect)},
        {"bombBtn with a Button", u.bombBtn && u.bombBtn->getComponent<Button>()},
        {"hpParent", bool(u.hpParent)},
        {"pauseMenuParent", bool(u.pauseMenuParent)},
        {"sensitivityslider", bool(u.sensitivityslider)},
        {"soundsImg", bool(u.soundsImg)},
        {"soundsOn", u.soundsOn != nullptr},
        {"soundsOff", u.soundsOff != nullptr},
        {"fireButton", bool(u.fireButton)},
        {"autoShootBtn", bool(u.autoShootBtn)},
        {"loadingScreen", bool(u.loadingScreen)},
        {"btnClick", bool(u.btnClick())},
        {"counterSound", bool(u.counterSound())},
        {"joystick", bool(rig.controls.joystick)},
        {"aimArea", bool(rig.controls.aimArea)},
        {"sensitivitySlider is the pause menu's",
         rig.controls.sensitivitySlider == u.sensitivityslider.get()},
        {"shootButton is the fire button", rig.controls.shootButton == u.fireButton.get()},
        {"mainGunButton", bool(rig.controls.mainGunButton)},
        {"secondaryGunButton", bool(rig.controls.secondaryGunButton)},
        {"autoShootSwitch", bool(rig.controls.autoShootSwitch)},
        {"flashOverlay", bool(rig.controls.flashOverlay)},
        {"auto sprites", rig.controls.autoOnSprite && rig.controls.autoOffSprite},
    };
    for (auto [name, set] : refs)
        EXPECT_TRUE(set) << name;
    EXPECT_EQ(u.sceneName, "GamePlay");
    // A reference that is merely set is not enough for the ammo gauge; the image must also be of
    // the filled type.
    EXPECT_EQ(u.ammoFillImage->type(), Image::Type::Filled);
    // The briefing comes first: the HUD and every panel start hidden.
    for (const Ref<GameObject>* o :
         {&u.hudParent, &u.levelStartParent, &u.missionCompleteParent, &u.pauseMenuParent, &u.gameOverParent,
          &u.hintMenuParent, &u.loadingScreen})
        EXPECT_FALSE((*o)->activeSelf()) << (*o)->name();
}

// A new rig for every case keeps the logged calls and the opened panels of one button from
// reaching the next.
TEST(HudBuilder, ClickingAButtonCallsItsHandler) {
    struct Case {
        const char* path;
        // The whole log in order, so an extra or repeated call fails as well as a missing one. One
        // click on a hold button must log two entries, its press and its release.
        std::vector<std::string> calls;
        std::function<void(UIController&)> reveal; // shows the button's panel
    };
    auto hud = [](UIController& u) { u.hudParent->setActive(true); };
    const Case cases[] = {
        {"HUD/ReloadButton", {"reload"}, hud},
        {"HUD/AimButton", {"aim"}, hud},
        {"HUD/SecondaryGunButton", {"selectSecondaryGun"}, hud},
        {"HUD/GrenadeButton", {"selectGrenade"}, hud},
        {"HUD/FlashBangButton", {"selectFlashBang"}, hud},
        {"HUD/NextGrenadeButton", {"nextGrenade"}, hud},
        {"HUD/AutoShootSwitch", {"autoShoot"}, hud},
        {"HUD/PauseButton", {"pause"}, hud},
        {"HUD/FireButton", {"fire down", "fire up"}, hud},
        {"HUD/ThrowButton", {"throw down", "throw up"}, hud},
        {"HUD/CrouchButton", {"crouch down", "crouch up"}, hud},
        {"HUD/JumpButton", {"jump down", "jump up"}, hud},
        {"HUD/WalkButton", {"walk down", "walk up"}, hud},
        {"HUD/RunButton", {"run down", "run up"}, hud},
        {"HUD/MainGunButton",
         {"selectMainGun"},
         [](UIController& u) {
             // The main gun's button needs more than an open HUD: its counterpart for the
             // secondary gun is switched off first, so that it cannot take the click, and then the
             // main one is switched on.
             u.hudParent->setActive(true);
             u.transform().find("HUD/SecondaryGunButton")->gameObject().setActive(false);
             u.transform().find("HUD/MainGunButton")->gameObject().setActive(true);
         }},
        {"HUD/BombButton",
         {"plantBomb"},
         [](UIController& u) {
             u.hudParent->setActive(true);
             // Showing and enabling are separate steps, and the button takes clicks only after
             // both; the end of this test clicks it with the second step left out.
             u.showBombBtn();
             u.enableBombBtn();
         }},
        {"Briefing/Box/StartMissionButton",
         {"startMission"},
         [](UIController& u) {
             // The panel and its button have their own active flags, so both are set; a button
             // that is off cannot be hit even in an open panel.
             u.levelStartParent->setActive(true);
             u.startMissionBtn->setActive(true);
         }},
        {"HintMenu/HintButton", {"showHint"}, [](UIController& u) { u.showHintAndTimer(); }},
        {"HintMenu/HintDetails/GotItButton",
         {"hintGotIt"},
         [](UIController& u) { u.showHintAndTimer(), u.showHintDetails("hint"); }},
        {"PauseMenu/Box/ResumeButton", {"resume"}, [](UIController& u) { u.showPauseMenu(); }},
        {"MissionComplete/Box/Buttons/DoubleRewardButton",
         {"doubleReward"},
         [](UIController& u) { u.showMissionCompleteUI(1, 100, 0, 0, 50, 25); }},
    };
    for (const Case& c : cases) {
        HudRig rig;
        // The order matters: the panel has to be open before the ticks that lay it out and animate
        // it, and the click aims at where the widget stands after them. Thirty ticks make half a
        // second, well past the 0.2 s of growth.
        c.reveal(rig.ui);
        rig.tick(30); // the result panel's buttons grow in over 0.2 s
        rig.click(rig.widget(c.path));
        EXPECT_EQ(rig.calls, c.calls) << c.path;
    }

    // A bomb button that is shown but not yet pressable calls nothing, held or clicked.
    HudRig rig;
    rig.ui.hudParent->setActive(true);
    rig.ui.showBombBtn();
    rig.tick();
    rig.click(*rig.ui.bombBtn);
    // This rig is new and has had only this click, so any entry here would come from the disabled
    // button.
    EXPECT_TRUE(rig.calls.empty());
}

// These buttons have no entry in the rig's log to look for, so every case brings its own check of
// what the click led to: another scene, a closed popup or a stored choice.
TEST(HudBuilder, TheHudsOwnButtonsCallTheController) {
    struct Case {
        const char* path;
        std::function<void(UIController&)> reveal;
        std::function<bool(HudRig&)> done;
    };
    // Makes a check that compares the name of the live scene. The returned lambda keeps only the
    // pointer, which stays valid because the callers pass string literals.
    auto inScene = [](const char* name) {
        return [name](HudRig& r) { return r.engine.scene().name() == name; };
    };
    const Case cases[] = {
        {"MissionComplete/Box/Buttons/MainMenuButton",
         [](UIController& u) { u.showMissionCompleteUI(1, 100, 0, 0, 1, 0); }, inScene("MainMenu")},
        {"MissionComplete/Box/Buttons/NextButton",
         [](UIController& u) { u.showMissionCompleteUI(1, 100, 0, 0, 1, 0); }, inScene("MainMenu")},
        {"MissionComplete/Box/Buttons/RestartButton",
         [](UIController& u) { u.showMissionCompleteUI(1, 100, 0, 0, 1, 0); }, inScene("GamePlay")},
        {"GameOver/Box/RestartButton", [](UIController& u) { u.showGameOver(); }, inScene("GamePlay")},
        {"GameOver/Box/MainMenuButton", [](UIController& u) { u.showGameOver(); }, inScene("MainMenu")},
        {"HostageLevelComplete/Box/NextButton", [](UIController& u) { u.showHostageLevelComplete(); },
         inScene("MainMenu")},
        {"BombLevelComplete/Box/RestartButton",
         [](UIController& u) { u.plantBombCompletedParent->setActive(true); }, inScene("GamePlay")},
        {"PauseMenu/Box/MainMenuButton", [](UIController& u) { u.showPauseMenu(); }, inScene("MainMenu")},
        {"PauseMenu/Box/RestartButton", [](UIController& u) { u.showPauseMenu(); }, inScene("GamePlay")},
        {"FlashBangInstructions/Box/GotItButton", [](UIController& u) { u.showFlashBangInstructions(); },
         [](HudRig& r) {
             // Closing the popup is half of the result; the HUD must also be active again, or the
             // player would be left without controls.
             return !r.ui.flashBangInstructionPopup->activeSelf() && r.ui.hudParent->activeSelf();
         }},
        {"HUD/AutoFireButton",
         [](UIController& u) {
             u.hudParent->setActive(true);
             // Leaves manual shooting, so that the auto fire button is the one on show and the
             // click has something to switch back.
             u.AutoAimPress(false);
         },
         [](HudRig& r) {
             // The click must both bring the fire button back and store the choice as the text
             // YES. The default for a missing key differs from that text, so a click that stored
             // nothing fails.
             return r.ui.fireButton->activeSelf() && r.store->getString("isManualShoot", "") == "YES";
         }},
    };
    for (const Case& c : cases) {
        HudRig rig;
        c.reveal(rig.ui);
        rig.tick(30); // the result panel's buttons grow in over 0.2 s
        rig.click(rig.widget(c.path));
        EXPECT_TRUE(c.done(rig)) << c.path;
    }
}

TEST(HudBuilder, AHoldButtonHiddenUnderTheFingerStillReportsTheRelease) {
    HudRig rig;
    rig.ui.hudParent->setActive(true);
    rig.tick();
    // Pressed and left down: the touch is released only after the panel has changed, so the
    // release logged in between cannot come from the finger.
    rig.script.press(0, HudRig::centre(*rig.ui.fireButton));
    rig.tick();
    EXPECT_EQ(rig.calls, std::vector<std::string>{"fire down"});
    rig.ui.showGameOver(); // the HUD closes while the player holds fire
    // Checked without a tick in between, so the release has to be reported while the HUD is being
    // closed. Without it the game would go on believing that fire is held.
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"fire down", "fire up"}));
    // The finger now really lifts, over a button that is already hidden. The count must stay at
    // two, because a second release would have no press to pair with.
    rig.script.release(0);
    rig.tick(2);
    EXPECT_EQ(rig.calls.size(), 2u);
}

// Every control of the HUD lies on screen, is big enough for a thumb and overlaps no other; nor
// does the hint offer. On 16:9 to 20:9 screens each lies in the top or the bottom third, leaving
// the middle third (the horizon, where the enemies stand) clear.
TEST(HudBuilder, ControlsFitOnPhoneScreensWithoutOverlappingAndLeaveTheMiddleThirdClear) {
    // The last, a portrait window, is only held to fitting without overlaps.
    const glm::vec2 screens[] = {
        {1280.f, 720.f}, {2400.f, 1080.f}, {1920.f, 1080.f}, {2960.f, 1440.f}, {540.f, 720.f}};
    // Both hands are tried on every screen, because the left-handed layout puts the controls in
    // other places and could collide or leave the screen on its own.
    for (int leftHanded : {0, 1})
        for (glm::vec2 screen : screens) {
            SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
            // False only for the 540 by 720 window, which is thereby excused from the thumb size
            // and the middle third but not from the other checks.
            const bool landscape = screen.x > screen.y;
            HudRig rig([&](PreferenceStore& p) { p.setInt("hudLeftHanded", leftHanded); }, screen);
            rig.ui.hudParent->setActive(true);
            std::vector<Button*> buttons;
            rig.ui.hudParent->getComponentsInChildren(buttons);
            std::vector<Rect> rects;
            for (Button* b : buttons)
                rects.push_back(b->getComponent<RectTransform>()->screenRect());
            rects.push_back(rig.controls.joystick->getComponent<RectTransform>()->screenRect());
            // The hint button belongs to another panel, so the search below the HUD's layer does
            // not find it and it is added by hand.
            rects.push_back(rig.ui.hintBtnObj->getComponent<RectTransform>()->screenRect());
            // The loops below would pass on an empty list, so a minimum number of rectangles is
            // required first.
            ASSERT_GE(rects.size(), 15u);
            // The readouts along the top take no touches, but overlap nothing either.
            const std::size_t controls = rects.size();
            // Added after the number of controls was saved, so their index marks them as readouts:
            // they skip the thumb size check but take part in all the others.
            for (const char* readout : {"HUD/Health", "HUD/EnemiesLeft", "HUD/Ammo"})
                rects.push_back(rig.widget(readout).getComponent<RectTransform>()->screenRect());
            // Scales with the height of the screen: 57.6 pixels at 720 and 86.4 at 1080. The
            // smaller side of a control is held against it.
            const float thumb = screen.y * 0.08f; // about 5 mm on a phone held in landscape
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const Rect& r = rects[i];
                std::string what = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                                   " control " + std::to_string(i);
                EXPECT_GE(r.min.x, 0.f) << what;
                EXPECT_GE(r.min.y, 0.f) << what;
                EXPECT_LE(r.min.x + r.size.x, screen.x) << what;
                EXPECT_LE(r.min.y + r.size.y, screen.y) << what;
                if (i < controls && landscape) {
                    EXPECT_GE(std::min(r.size.x, r.size.y), thumb) << what;
                }
                // On a screen 720 high, a rectangle must end at 240 or below, or begin at 480 or
                // above. Since both outer thirds are accepted, it does not matter which end of the
                // y axis is the top.
                EXPECT_TRUE(!landscape || r.min.y + r.size.y <= screen.y / 3.f ||
                            r.min.y >= screen.y * 2.f / 3.f)
                    << what << " reaches into the middle third (y " << r.min.y << " to " << r.min.y + r.size.y
                    << ")";
                // Starting at i + 1 compares every pair once and keeps a rectangle from being
                // compared with itself.
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const Rect& o = rects[j];
                    // Two rectangles are apart if, on either axis, one ends where the other begins
                    // or before it. Shared edges pass: x from 100 to 200 and x from 200 to 260 do
                    // not overlap.
                    bool apart = r.min.x + r.size.x <= o.min.x || o.min.x + o.size.x <= r.min.x ||
                                 r.min.y + r.size.y <= o.min.y || o.min.y + o.size.y <= r.min.y;
                    EXPECT_TRUE(apart) << what << " overlaps control " << j;
                }
            }
        }
}

// From a 4:3 tablet to a 21:9 phone, for either hand, the default HUD's touch controls and fixed
// widgets (the timer and the objective line showing, as in a timed mission) lie on the screen and
// apart: a saved layout is judged against the same widgets on the same shapes.
TEST(HudBuilder, TheDefaultHudOverlapsNothingOnEveryScreenShapeFrom4By3To21By9) {
    for (int leftHanded : {0, 1})
        for (const HudScreenShape& shape : HudScreenShape::supported()) {
            SCOPED_TRACE(std::string(shape.name) + (leftHanded ? " left-handed" : " right-handed"));
            // The height stays at 1080 and the width follows the shape, rounded to whole pixels:
            // an aspect of 4/3 gives 1440 and 21/9 gives 2520.
            const glm::vec2 screen(std::round(1080.f * shape.aspect), 1080.f);
            HudRig rig([&](PreferenceStore& p) { p.setInt("hudLeftHanded", leftHanded); }, screen);
            rig.ui.hudParent->setActive(true);
            // The objective line and the timer are opened before any rectangle is read, so the HUD
            // is measured at its fullest.
            rig.ui.showObjective("Reach the bunker");
            rig.ui.timerObj->setActive(true);
            std::vector<std::pair<std::string, Rect>> rects;
            // The names come from the layout's own tables, so a control or fixed widget added
            // there is checked here without a change. A control may list several objects; the
            // first stands for it, and must be a child of the HUD object for the path to resolve.
            for (const HudLayout::Control& c : HudLayout::controls())
                rects.emplace_back(c.objects.front(), rig.widget("HUD/" + std::string(c.objects.front()))
                                                          .getComponent<RectTransform>()
                                                          ->screenRect());
            for (const HudLayout::Fixed& f : HudLayout::fixedWidgets())
                rects.emplace_back(
                    f.object,
                    rig.widget("HUD/" + std::string(f.object)).getComponent<RectTransform>()->screenRect());
            for (std::size_t i = 0; i < rects.size(); ++i) {
                const auto& [name, r] = rects[i];
                // The whole rectangle must be inside, and touching the border is allowed.
                EXPECT_TRUE(r.min.x >= 0.f && r.min.y >= 0.f && r.max().x <= screen.x &&
                            r.max().y <= screen.y)
                    << name << " leaves the screen";
                // Controls and fixed widgets share one list, so this also compares a control with
                // a fixed widget, not just with its own kind.
                for (std::size_t j = i + 1; j < rects.size(); ++j) {
                    const Rect& o = rects[j].second;
                    const bool apart = r.max().x <= o.min.x || o.max().x <= r.min.x || r.max().y <= o.min.y ||
                                       o.max().y <= r.min.y;
                    EXPECT_TRUE(apart) << name << " overlaps " << rects[j].first;
                }
            }
        }
}

// Left-handed, every control of the in-mission layer and the hint offer sits where the mirror
// image of the default layout puts it, the same size; the aiming area moves to the left too.
TEST(HudBuilder, TheLeftHandedHudIsTheDefaultLayoutMirroredLeftToRight) {
    for (glm::vec2 screen : {glm::vec2{1280.f, 720.f}, glm::vec2{2400.f, 1080.f}}) {
        // The two HUDs are alive at the same time, so each is read through its own rig. This one
        // gets no preference change and serves as the reference.
        HudRig right(nullptr, screen);
        HudRig left([](PreferenceStore& p) { p.setInt("hudLeftHanded", 1); }, screen);
        right.ui.hudParent->setActive(true);
        left.ui.hudParent->setActive(true);
        // The hint button lies outside the in-mission layer and is listed by hand. The rest are
        // the layer's direct children, taken from the right-handed HUD, so a new widget is covered
        // as soon as it is added, and the left-handed HUD must have it under the same name.
        std::vector<std::string> paths = {"HintMenu/HintButton"};
        const Transform& layer = right.ui.hudParent->transform();
        for (std::size_t i = 0; i < layer.childCount(); ++i)
            paths.push_back("HUD/" + layer.child(i)->gameObject().name());
        for (const std::string& path : paths) {
            if (path == "HUD/DamageEdges" || path == "HUD/ObjectiveMarker") continue; // placed from the world
            const Rect r = right.widget(path).getComponent<RectTransform>()->screenRect();
            const Rect l = left.widget(path).getComponent<RectTransform>()->screenRect();
            // Mirroring turns the right edge into the left one: on a screen 1280 wide, a widget
            // 200 wide at x 100 must move to 1280 - 100 - 200 = 980. The small tolerance is for
            // float rounding.
            EXPECT_NEAR(l.min.x, screen.x - r.min.x - r.size.x, 0.01f) << path;
            EXPECT_NEAR(l.min.y, r.min.y, 0.01f) << path;
            EXPECT_NEAR(l.size.x, r.size.x, 0.01f) << path;
            EXPECT_NEAR(l.size.y, r.size.y, 0.01f) << path;
        }
        // The mirror check would hold just as well with the two layouts swapped, so these lines
        // pin down which side is which.
        EXPECT_LT(HudRig::centre(left.widget("HUD/AimArea")).x, screen.x * 0.5f);
        EXPECT_GT(HudRig::centre(left.widget("HUD/Joystick")).x, screen.x * 0.5f);
    }
}

// Every text of the HUD and its panels reads at 4.5:1 or better against the panel it sits on,
// whatever the level shows through a translucent panel (the panel laid over white and over
// black). A text must sit on a panel: the level behind it can be any colour.
TEST(HudBuilder, EveryTextContrastsWithItsPanelByAtLeastFourAndAHalf) {
    HudRig rig;
    std::vector<Text*> texts;
    // Inactive objects are included, since most panels are closed at this point and their texts
    // would otherwise go unchecked.
    rig.ui.gameObject().getComponentsInChildren(texts, true);
    // Guards the loop below, which would pass without checking anything if the search came back
    // nearly empty.
    ASSERT_GE(texts.size(), 40u);
    for (const Text* text : texts) {
        // Puts parent names in front, up to but not including the controller's object, so that a
        // failure shows the text's place in the HUD.
        std::string path = text->gameObject().name();
        for (const Transform* t = text->transform().parent(); t && t != &rig.ui.transform(); t = t->parent())
            path = t->gameObject().name() + "/" + path;
        SCOPED_TRACE(path);
        const Image* panel = nullptr;
        // Climbs from the text's parent and stops at the first image that is not fully
        // transparent. Images with zero alpha are passed over because they only take touches or
        // group widgets and paint nothing for the text to be read against.
        for (const Transform* t = text->transform().parent(); t && !panel; t = t->parent())
            if (const Image* image = t->gameObject().getComponent<Image>(); image && image->color().a > 0.f)
                panel = image;
        ASSERT_NE(panel, nullptr) << "the text sits on no panel";
        // White and black are the extremes of what can show through. An opaque panel gives the
        // same result for both, while a translucent one has to pass at either end.
        for (const glm::vec3 behind : {glm::vec3(1.f), glm::vec3(0.f)}) {
            // The order follows the drawing: first the panel over the level, then the text over
            // that result, so a translucent text is judged by the colour it really ends up with.
            const glm::vec3 ground = hud::over(panel->color(), behind);
            const glm::vec3 ink = hud::over(text->color(), ground);
            EXPECT_GE(hud::contrast(ink, ground), 4.5f) << "over " << behind.x;
        }
    }
}

TEST(HudBuilder, TouchesReachTheJoystickTheAimAreaOrTheButtonAboveIt) {
    HudRig rig;
    rig.ui.hudParent->setActive(true);
    rig.tick();
    EventSystem& events = *EventSystem::find(rig.engine);
    // The fire button lies over the aiming area, so the ray must return the button; if the area
    // came first, the touch would turn the view instead of firing.
    EXPECT_EQ(events.raycast(HudRig::centre(*rig.ui.fireButton)), rig.ui.fireButton.get());
    EXPECT_EQ(events.raycast({700.f, 560.f}), rig.controls.aimArea.get()); // free space on the right
    // Only the aiming area is ruled out here; what else the ray finds, if anything, is left open.
    EXPECT_NE(events.raycast({200.f, 600.f}), rig.controls.aimArea.get()); // the left half is not aiming

    TouchJoystick& stick = *rig.controls.joystick;
    glm::vec2 c = HudRig::centre(stick.gameObject());
    // Half the radius straight up from the centre should read as half deflection, 0.5 vertical and
    // 0 horizontal. The point lies well inside the radius, so clamping plays no part, and the tick
    // below is needed to deliver the touch.
    rig.script.press(1, c + glm::vec2(0.f, stick.radius() * 0.5f));
    rig.tick();
    EXPECT_NEAR(stick.vertical(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick.horizontal(), 0.f, 1e-4f);
}

TEST(HudBuilder, TheHeadshotFlashHidesItselfAfterAMoment) {
    HudRig rig;
    rig.ui.hudParent->setActive(true);
    rig.ui.headShotEffect->setActive(true);
    // The two checks bracket the moment of hiding: still on after 45 ticks, or 0.75 s, and off
    // after 50, about 0.83 s. A change to the flash's duration has to stay between them or move
    // these numbers.
    rig.tick(45); // 0.75 s
    EXPECT_TRUE(rig.ui.headShotEffect->activeSelf());
    rig.tick(5);
    EXPECT_FALSE(rig.ui.headShotEffect->activeSelf());
}

TEST(HudBuilder, AHudBuiltWhileItsSceneLoadsWakesWired) {
    HudRig rig;
    // Both preferences are stored before the load, because the new HUD takes them up while its
    // scene comes alive.
    rig.store->setInt("isManualShoot", 1);
    rig.store->setFloat("MySliderValue", 0.7f);
    // Filled in by the builder below, which captures it by reference, so the load has to happen
    // while this test is still running.
    UIController* built = nullptr;
    rig.scenes.registerScene(3, "HudOnly", [&built](SceneLoader& loader) {
        HudBuildOptions options;
        options.sceneName = "HudOnly";
        built = &buildHud(loader.scene(), options);
        EXPECT_EQ(UIController::instanse.get() == built, false); // nothing wakes before the scene is live
    });
    // Loads at once, so the builder has run and the HUD is awake when the next lines look at it.
    ASSERT_TRUE(rig.scenes.loadSceneNow("HudOnly"));
    ASSERT_NE(built, nullptr);
    // The shared instance must now be the new HUD. The checks go through built, since rig.ui still
    // refers to the HUD that the rig made for its first scene.
    EXPECT_EQ(UIController::instanse.get(), built);
    // The key held the number 1 before the load and now reads as text, which shows that the new
    // HUD took up the stored choice and wrote it back in its own form.
    EXPECT_EQ(rig.store->getString("isManualShoot", ""), "YES");
    // The slider shows the stored value, so the reference was already wired when the setting was
    // applied.
    EXPECT_FLOAT_EQ(built->sensitivityslider->value(), 0.7f);
    EXPECT_EQ(built->sceneName, "HudOnly");
}

} // namespace
} // namespace strike::test
