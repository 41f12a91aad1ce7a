// UIController on the HUD the builder makes: the mission reward paid into the profile and its
// labels, the double reward, the level unlock, the reveal tweens, the counters, the briefing
// timeline, the panels, the pause menu, the auto-aim switch and leaving the mission.

#include "platform/audio/AudioSource.h"
#include "platform/kit/KitLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/game/hud/HudRig.h"

#include <climits>
#include <cmath>

namespace strike::test {
namespace {

// A null reference reads as "<null>", so a label the builder did not wire up fails the comparison
// with a readable value instead of crashing the test.
std::string text(const Ref<Text>& t) { return t ? t->text() : "<null>"; }
// Reads the object's own active flag; a null reference counts as hidden.
bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

// Each row runs on a fresh rig, because the controller keeps a running total across completions
// and a second call on the same HUD would credit more than the row's own rewards.
TEST(UIControllerMissionComplete, PaysTheRewardsAndShowsTheTotalByTheLabelRules) {
    struct Case {
        const char* what;
        // Two names differ only in case: headShots is the count shown in headShotsVal, headshots
        // the reward shown in headShotsBonus. Likewise enemies is the reward for the kills, not a
        // number of enemies.
        int kills, enemies, headShots, headshots, health, healthBonus;
        int credited;      // growth of "dollars"
        const char* label; // totalRewardText afterwards ("9999" was there before)
        int earned;        // totalRewardEarned
    };
    // The credit is the plain sum of the three rewards, 1200 + 250 + 36 = 1486, but the label
    // follows its own rules. Without a health bonus it shows 1200 while 1450 is paid, and with
    // neither kills nor bonus it is not written at all, although the 100 for head shots still
    // reaches the profile.
    const Case cases[] = {
        {"all three rewards", 12, 1200, 5, 250, 73, 36, 1486, "1486", 1486},
        {"no health bonus: the label stops at the enemies reward", 12, 1200, 5, 250, 1, 0, 1450, "1200",
         1450},
        {"no kills and no bonus: the label keeps its text", 0, 0, 2, 100, 0, 0, 100, "9999", 100},
        {"a health bonus alone", 0, 0, 0, 0, 80, 40, 40, "40", 40},
    };
    for (const Case& c : cases) {
        // Starting from 500 rather than zero tells a reward added to the balance from one that
        // overwrites it.
        HudRig rig([](PreferenceStore& p) { p.setInt("dollars", 500); });
        // A text no reward here produces, so a label left alone can be told from one that was
        // written.
        rig.ui.totalRewardText->setText("9999");
        // Switched on first so that the later check for a hidden HUD sees a change made by the
        // call.
        rig.ui.hudParent->setActive(true);
        rig.ui.showMissionCompleteUI(c.kills, c.enemies, c.headShots, c.headshots, c.health, c.healthBonus);

        EXPECT_EQ(rig.store->getInt("dollars", 0), 500 + c.credited) << c.what;
        EXPECT_EQ(rig.ui.totalTemp2(), c.credited) << c.what;
        EXPECT_EQ(text(rig.ui.totalRewardText), c.label) << c.what;
        EXPECT_EQ(rig.ui.totalRewardEarned(), c.earned) << c.what;
        EXPECT_FALSE(shown(rig.ui.hudParent)) << c.what;
        EXPECT_TRUE(shown(rig.ui.missionCompleteParent)) << c.what;
        EXPECT_EQ(text(rig.ui.enemiesKilledVal), std::to_string(c.kills)) << c.what;
        EXPECT_EQ(text(rig.ui.enemiesKilledBonus), std::to_string(c.enemies)) << c.what;
        EXPECT_EQ(text(rig.ui.headShotsVal), std::to_string(c.headShots)) << c.what;
        EXPECT_EQ(text(rig.ui.headShotsBonus), std::to_string(c.headshots)) << c.what;
        EXPECT_EQ(text(rig.ui.healthRemainingVal), std::to_string(c.health) + "%") << c.what;
        EXPECT_EQ(text(rig.ui.healthRemainingBonus), std::to_string(c.healthBonus)) << c.what;
    }
}

// The completion pays 1200 + 250 + 36 = 1486, and doubling pays the same 1486 once more, so the
// profile grows by 2972 in all and not by 1486 + 2972.
TEST(UIControllerMissionComplete, DoubleRewardCreditsTheRunningTotalAgainAndDoublesTheLabel) {
    HudRig rig([](PreferenceStore& p) { p.setInt("dollars", 500); });
    rig.ui.showMissionCompleteUI(12, 1200, 5, 250, 73, 36);
    ASSERT_TRUE(rig.ui.doubleRewardBtn->interactable()); // no advertising manager: editor state kept
    rig.ui.doubleReward();
    EXPECT_EQ(rig.store->getInt("dollars", 0), 500 + 2972);
    EXPECT_EQ(rig.ui.totalRewardEarned(), 2972);
    EXPECT_EQ(text(rig.ui.totalRewardText), "2972");
    // The button goes dead after use, which keeps a player from pressing it for a third payment.
    EXPECT_FALSE(rig.ui.doubleRewardBtn->interactable());
}

// The running total is not reset between completions. The first adds 100 and pays 100; the second
// raises the total to 300 and pays all 300, leaving 400 in the profile. totalRewardEarned covers
// the latest completion alone, hence 200.
TEST(UIControllerMissionComplete, ASecondCompletionCreditsTheWholeRunningTotalAgain) {
    HudRig rig([](PreferenceStore& p) { p.setInt("dollars", 0); });
    rig.ui.showMissionCompleteUI(1, 100, 0, 0, 1, 0);
    rig.ui.showMissionCompleteUI(2, 200, 0, 0, 1, 0);
    EXPECT_EQ(rig.ui.totalTemp2(), 300);
    EXPECT_EQ(rig.store->getInt("dollars", -1), 100 + 300);
    EXPECT_EQ(rig.ui.totalRewardEarned(), 200);
}

// Both sums that could pass INT_MAX are driven there: the number of the level to unlock, and the
// balance, which starts 10 short of the limit and is then paid 1200.
TEST(UIControllerMissionComplete, UnlocksTheLevelAfterTheSelectedOneAndSaturatesHugeSums) {
    struct Case {
        const char* what;
        bool hasSelected;
        int selected;
        const char* unlocked;
    };
    const Case cases[] = {
        {"level 4 unlocks level 5", true, 4, "Level 5"},
        {"no selected level reads as 0", false, 0, "Level 1"},
        {"the last number does not wrap", true, INT_MAX, "Level 2147483647"},
    };
    for (const Case& c : cases) {
        HudRig rig([&](PreferenceStore& p) {
            if (c.hasSelected) p.setInt("SelectedLevel", c.selected);
            p.setInt("dollars", INT_MAX - 10);
        });
        rig.ui.showMissionCompleteUI(12, 1200, 0, 0, 1, 0);
        EXPECT_EQ(rig.store->getInt(c.unlocked, 0), 1) << c.what;
        // This is the key that INT_MAX + 1 would give if it wrapped round.
        EXPECT_FALSE(rig.store->hasKey("Level -2147483648")) << c.what;
        EXPECT_EQ(rig.store->getInt("dollars", 0), INT_MAX) << c.what; // pinned, never negative
    }
    HudRig rig;
    // Three rewards of which two are INT_MAX overflow while they are still being added up, before
    // the profile is involved; doubling the pinned result must leave it pinned too.
    rig.ui.showMissionCompleteUI(0, INT_MAX, 0, INT_MAX, 0, INT_MAX);
    EXPECT_EQ(rig.ui.totalTemp2(), INT_MAX);
    EXPECT_EQ(rig.ui.totalRewardEarned(), INT_MAX);
    rig.ui.doubleReward();
    EXPECT_EQ(rig.ui.totalRewardEarned(), INT_MAX);
    EXPECT_EQ(rig.store->getInt("dollars", 0), INT_MAX);
}

// Samples the scale of each part once per frame and keeps its peak, its low and the time it first
// reads 1, then checks these against the curve and duration listed for the part.
TEST(UIControllerMissionComplete, RevealTweensStartFromTheirScalesAndEndAtOne) {
    HudRig rig;
    rig.ui.showMissionCompleteUI(12, 1200, 5, 250, 73, 36);
    struct Part {
        const char* name;
        Ref<GameObject> object;
        float from;
        float duration;
        bool overshoots;
    };
    UIController& ui = rig.ui;
    Part parts[] = {
        {"buttonParent", ui.buttonParent, 0.f, 0.2f, true},
        {"levelClearHeading", ui.levelClearHeading, 2.5f, 0.05f, false},
        {"totalRewardParent", ui.totalRewardParent, 0.f, 0.2f, true},
        {"centerLine", ui.centerLine, 0.f, 0.2f, true},
        {"enemiesKilledRow", ui.enemiesKilledRow, 0.f, 0.2f, true},
        {"headShotsRow", ui.headShotsRow, 0.f, 0.2f, true},
        {"healtBonusRow", ui.healtBonusRow, 0.f, 0.2f, true},
    };
    float peak[7] = {};
    float low[7];
    for (std::size_t i = 0; i < 7; ++i) {
        ASSERT_TRUE(shown(parts[i].object)) << parts[i].name;
        // Checked before the first tick: the starting scale has to be in place as soon as the part
        // is shown, or it would flash at full size for a frame.
        EXPECT_EQ(parts[i].object->transform().localScale().x, parts[i].from) << parts[i].name;
        low[i] = parts[i].from;
    }
    float elapsed = 0.f;
    float settledAt[7] = {-1, -1, -1, -1, -1, -1, -1};
    // The 30 frames must outlast the longest tween, 0.2 s. A part that has not settled by then
    // keeps -1 in settledAt and fails the duration check.
    for (int frame = 0; frame < 30; ++frame) {
        rig.tick();
        elapsed += kDt;
        for (std::size_t i = 0; i < 7; ++i) {
            float s = parts[i].object->transform().localScale().x;
            peak[i] = std::max(peak[i], s);
            low[i] = std::min(low[i], s);
            // The exact comparison is deliberate. An overshooting curve also crosses 1 on its way
            // up, and a tolerance could take that crossing for the end of the tween.
            if (s == 1.f && settledAt[i] < 0.f) settledAt[i] = elapsed;
        }
    }
    for (std::size_t i = 0; i < 7; ++i) {
        const Part& p = parts[i];
        EXPECT_EQ(p.object->transform().localScale(), glm::vec3(1.f)) << p.name;
        // Scales are seen only at the end of a frame, so the measured time may be off by up to one
        // step.
        EXPECT_NEAR(settledAt[i], p.duration, kDt + 1e-4f) << p.name;
        if (p.overshoots) {
            EXPECT_GT(peak[i], 1.05f) << p.name << " eases out past 1 (OutBack)";
        } else {
            // Starting at 2.5, a linear tween approaches 1 from above, so any value below 1 means
            // an easing with overshoot was used.
            EXPECT_GE(low[i], 1.f) << p.name << " shrinks straight to 1 (Linear)";
        }
    }
}

TEST(UIControllerCounters, AmmoHealthAndThrowableCountersShowTheirValues) {
    struct Case {
        int left, total;
        const char* label;
        float fill;
    };
    // The fill is left divided by total, 7 / 30 = 0.2333. A total of zero must give an empty bar
    // and not the result of a division by zero.
    const Case cases[] = {
        {7, 30, "7/30", 0.2333f}, {5, 0, "5/0", 0.f}, {30, 30, "30/30", 1.f}, {0, 30, "0/30", 0.f}};
    HudRig rig;
    for (const Case& c : cases) {
        rig.ui.updateAmmoInfo(c.left, c.total);
        EXPECT_EQ(text(rig.ui.ammoText), c.label);
        EXPECT_NEAR(rig.ui.ammoFillImage->fillAmount(), c.fill, 1e-4f) << c.label;
    }
    rig.ui.updateHealth(73);
    rig.ui.updateGrenadeCounter(2);
    // Negative counts are shown as they come, without clamping to zero.
    rig.ui.updateFlashCounter(-1);
    EXPECT_EQ(text(rig.ui.HPText), "73");
    EXPECT_EQ(text(rig.ui.grenadeCountText), "2");
    EXPECT_EQ(text(rig.ui.flashbangCountText), "-1");
}

// The profile starts with an integer under isManualShoot, and waking the HUD replaces it with the
// string "YES". An integer read of the same key then gives 0.
TEST(UIControllerLifecycle, EnablingStoresYesTakesTheSoundsAndSetsTheSlider) {
    HudRig rig([](PreferenceStore& p) {
        p.setInt("isManualShoot", 1);
        p.setFloat("MySliderValue", 0.3f);
    });
    EXPECT_EQ(UIController::instanse.get(), &rig.ui);
    EXPECT_EQ(rig.store->getString("isManualShoot", ""), "YES");
    EXPECT_EQ(rig.store->getInt("isManualShoot", 0), 0); // automatic fire reads as off
    EXPECT_FLOAT_EQ(rig.ui.sensitivityslider->value(), 0.3f);
    // Only a player's move of the slider stores: the settings screen's choice stays.
    EXPECT_FALSE(rig.store->hasKey("Sensitivity"));
    // The two sounds are told apart by component order alone: the first AudioSource on the
    // controller's object is the button click, the second the counter. Adding another source ahead
    // of them would shift both.
    std::vector<AudioSource*> sources;
    for (const auto& c : rig.ui.gameObject().components())
        if (auto* s = dynamic_cast<AudioSource*>(c.get())) sources.push_back(s);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(rig.ui.btnClick(), sources[0]);
    EXPECT_EQ(rig.ui.counterSound(), sources[1]);

    // Each enabling stores it again.
    rig.store->setInt("isManualShoot", 1);
    rig.ui.setEnabled(false);
    rig.ui.setEnabled(true);
    EXPECT_EQ(rig.store->getString("isManualShoot", ""), "YES");
}

// Follows the briefing on the engine clock and notes when the panel shows, when the start button
// shows and when its pop ends, so each delay is checked separately.
TEST(UIControllerBriefing, ShowsThePanelAfterOneAndAHalfSecondsThenPopsTheStartButton) {
    HudRig rig;
    rig.ui.startRoutine("briefing", rig.ui.showLevelStartDetails("Clear the compound."));
    GameObject& start = *rig.ui.startMissionBtn;
    // No tick has run yet: the routine's first part executes inside startRoutine, setting the text
    // and shrinking the button to zero before the wait begins.
    EXPECT_EQ(text(rig.ui.missionDetailText), "Clear the compound.");
    EXPECT_EQ(start.transform().localScale(), glm::vec3(0.f));
    EXPECT_FALSE(shown(rig.ui.levelStartParent));

    const float begin = rig.engine.clock().time();
    float panelAt = -1.f, buttonAt = -1.f, settledAt = -1.f, peak = 0.f;
    // The loop has to cover 1.5 + 0.5 + 0.3 = 2.3 s, so a shorter fixed step would need more
    // frames than 150.
    for (int frame = 0; frame < 150; ++frame) {
        rig.tick();
        float now = rig.engine.clock().time() - begin;
        if (panelAt < 0.f && shown(rig.ui.levelStartParent)) panelAt = now;
        if (buttonAt < 0.f && start.activeSelf()) buttonAt = now;
        if (buttonAt >= 0.f) {
            float s = start.transform().localScale().x;
            peak = std::max(peak, s);
            if (settledAt < 0.f && s == 1.f) settledAt = now;
        }
        // On every frame before the panel appears, the start button must be inactive as well.
        if (panelAt < 0.f) {
            EXPECT_FALSE(start.activeSelf());
        }
    }
    EXPECT_NEAR(panelAt, 1.5f, kDt + 1e-3f);
    EXPECT_NEAR(buttonAt - panelAt, 0.5f, kDt + 1e-3f);
    EXPECT_NEAR(settledAt - buttonAt, 0.3f, kDt + 1e-3f);
    EXPECT_GT(peak, 1.05f); // ease-out-back overshoots
    EXPECT_EQ(start.transform().localScale(), glm::vec3(1.f));

    rig.ui.startRoutine("hud", rig.ui.showHud());
    EXPECT_FALSE(shown(rig.ui.levelStartParent));
    EXPECT_TRUE(shown(rig.ui.hudParent));
}

TEST(UIControllerPanels, EachOperationShowsAndHidesItsPanels) {
    struct Case {
        const char* what;
        std::function<void(UIController&)> op;
        // Members are named by pointer because each row builds its own HUD, so the objects do not
        // exist yet when the table is written.
        std::vector<std::pair<Ref<GameObject> UIController::*, bool>> expect;
    };
    using U = UIController;
    // Rows with two calls joined by a comma test the way back: the first call changes the panels
    // and the second has to undo it.
    const Case cases[] = {
        {"game over", [](U& u) { u.showGameOver(); }, {{&U::hudParent, false}, {&U::gameOverParent, true}}},
        {"hostages",
         [](U& u) { u.showHostageLevelComplete(); },
         {{&U::hudParent, false}, {&U::hostageLevelCompleteParent, true}}},
        {"hint and timer",
         [](U& u) { u.showHintAndTimer(); },
         {{&U::hintMenuParent, true}, {&U::hudParent, false}, {&U::timerObj, true}}},
        {"hint details",
         [](U& u) { u.showHintDetails("Look behind the crates."); },
         {{&U::hintBtnObj, false}, {&U::hintDeatilObj, true}}},
        {"flash-bang instructions",
         [](U& u) { u.showFlashBangInstructions(); },
         {{&U::hudParent, false}, {&U::flashBangInstructionPopup, true}}},
        {"flash-bang understood",
         [](U& u) { u.showFlashBangInstructions(), u.gotFlashBangInstructions(); },
         {{&U::hudParent, true}, {&U::flashBangInstructionPopup, false}, {&U::flashbangBtn, true}}},
        {"grenades hidden",
         [](U& u) { u.hideGrenadeBtns(); },
         {{&U::grenadeBtn, false}, {&U::flashbangBtn, false}}},
        {"grenades shown",
         [](U& u) { u.hideGrenadeBtns(), u.showGrenadeBtns(); },
         {{&U::grenadeBtn, true}, {&U::flashbangBtn, true}}},
        {"bomb button", [](U& u) { u.showBombBtn(); }, {{&U::bombBtn, true}}},
        {"bomb button hidden", [](U& u) { u.showBombBtn(), u.hideBombBtn(); }, {{&U::bombBtn, false}}},
        {"pause", [](U& u) { u.showPauseMenu(); }, {{&U::hudParent, false}, {&U::pauseMenuParent, true}}},
        {"resume",
         [](U& u) { u.showPauseMenu(), u.hidePauseMenu(); },
         {{&U::hudParent, true}, {&U::pauseMenuParent, false}}},
    };
    for (const Case& c : cases) {
        HudRig rig;
        rig.ui.hudParent->setActive(true);
        c.op(rig.ui);
        for (auto [field, visible] : c.expect)
            EXPECT_EQ(shown(rig.ui.*field), visible) << c.what;
    }
    HudRig rig;
    rig.ui.showHintDetails("Look behind the crates.");
    EXPECT_EQ(text(rig.ui.hintDetailText), "Look behind the crates.");
    rig.ui.showBombBtn();
    Button& bomb = *rig.ui.bombBtn->getComponent<Button>();
    // Showing the bomb button does not make it usable; enableBombBtn is a separate step.
    EXPECT_FALSE(bomb.interactable());
    rig.ui.enableBombBtn();
    EXPECT_TRUE(bomb.interactable());
}

TEST(UIControllerPauseMenu, SoundButtonClickedTwiceTurnsSoundOffAndBackOn) {
    HudRig rig;
    rig.ui.showPauseMenu();
    rig.tick();
    GameObject& button = rig.widget("PauseMenu/Box/SoundButton");
    EXPECT_EQ(rig.ui.soundsImg->sprite(), rig.ui.soundsOn);

    rig.click(button);
    // With -1 as the default, a key that was not written cannot pass for the stored 0.
    EXPECT_EQ(rig.store->getInt("Sound", -1), 0);
    // The volume is global to the process; the rig's destructor sets it back to 1 so that a muted
    // test does not affect the next.
    EXPECT_EQ(AudioListener::volume(), 0.f);
    EXPECT_EQ(rig.ui.soundsImg->sprite(), rig.ui.soundsOff);

    rig.click(button);
    EXPECT_EQ(rig.store->getInt("Sound", -1), 1);
    EXPECT_EQ(AudioListener::volume(), 1.f);
    EXPECT_EQ(rig.ui.soundsImg->sprite(), rig.ui.soundsOn);
    // The switch takes its picture's size.
    EXPECT_EQ(rig.ui.soundsImg->rectTransform().sizeDelta(), rig.ui.soundsOn->size());
}

// A sensitivity s reaches the look as s * 2.5 + 0.5, so the stored 0.8 gives 2.5 and a drag to
// 0.25 gives about 1.125. Setting the slider from code must not count as a player's move, which
// alone writes the profile.
TEST(UIControllerPauseMenu, OpeningSetsTheSliderFromSensitivityAndDraggingItRetunesTheLook) {
    HudRig rig;
    // As the settings screen of an earlier menu visit would have stored it.
    rig.store->setFloat("Sensitivity", 0.8f);
    KitLook& look = rig.engine.scene().createObject("Camera Rig").addComponent<KitLook>();
    rig.ui.lookControl = look;
    rig.tick(); // the look reads the stored sensitivity as it starts

    rig.ui.showPauseMenu();
    EXPECT_FLOAT_EQ(rig.ui.sensitivityslider->value(), 0.8f);
    // Setting the slider from code stores nothing.
    EXPECT_FALSE(rig.store->hasKey("MySliderValue"));
    EXPECT_FLOAT_EQ(rig.store->getFloat("Sensitivity", 0.f), 0.8f);
    EXPECT_FLOAT_EQ(look.sensitivity, 0.8f * 2.5f + 0.5f);

    // Press a quarter of the way along the track.
    rig.tick();
    Rect track = rig.ui.sensitivityslider->getComponent<RectTransform>()->screenRect();
    rig.script.press(0, {track.min.x + track.size.x * 0.25f, track.min.y + track.size.y * 0.5f});
    rig.tick();
    // Press and release fall in separate frames, so the input is sampled with the finger down at
    // least once.
    rig.script.release(0);
    rig.tick();
    EXPECT_NEAR(rig.store->getFloat("Sensitivity", 0.f), 0.25f, 0.01f);
    EXPECT_NEAR(rig.store->getFloat("MySliderValue", 0.f), 0.25f, 0.01f);
    // Compared with the value actually stored, not with 0.25, so the pixel rounding of the press
    // does not loosen this check.
    EXPECT_NEAR(look.sensitivity, rig.store->getFloat("Sensitivity", 0.f) * 2.5f + 0.5f, 1e-5f);
}

TEST(UIControllerAutoAim, PressStoresTheStringSwapsTheButtonsAndFlushes) {
    struct Case {
        bool isAutoShoot;
        const char* stored;
        bool autoShown, fireShown;
    };
    // The argument is stored as it is under isManualShoot: true gives "YES" and shows the fire
    // button, false gives "NO" and shows the automatic one. Both rows share a rig, so the second
    // also proves the swap can be reversed.
    const Case cases[] = {{false, "NO", true, false}, {true, "YES", false, true}};
    HudRig rig;
    for (const Case& c : cases) {
        rig.ui.AutoAimPress(c.isAutoShoot);
        EXPECT_EQ(rig.store->getString("isManualShoot", ""), c.stored);
        EXPECT_EQ(shown(rig.ui.autoShootBtn), c.autoShown) << c.stored;
        EXPECT_EQ(shown(rig.ui.fireButton), c.fireShown) << c.stored;
        // A clean store means the choice was flushed at the press and does not wait for a later
        // save.
        EXPECT_FALSE(rig.store->dirty()) << c.stored;
    }
}

TEST(UIControllerLeaving, MenuAndRestartLoadTheirSceneAtTimeScaleOne) {
    struct Case {
        const char* what;
        std::function<void(UIController&)> op;
        const char* scene;
    };
    const Case cases[] = {
        {"main menu", [](UIController& u) { u.loadMainMenu(false); }, "MainMenu"},
        {"next", [](UIController& u) { u.loadMainMenu(true); }, "MainMenu"},
        {"restart", [](UIController& u) { u.restartLevel(); }, "GamePlay"},
    };
    for (const Case& c : cases) {
        HudRig rig;
        // Stands for leaving from a paused game; were the scale left at 0, the next scene would
        // start with its clock stopped.
        rig.engine.clock().setTimeScale(0.f);
        c.op(rig.ui);
        EXPECT_TRUE(shown(rig.ui.loadingScreen)) << c.what;
        EXPECT_EQ(rig.engine.clock().timeScale(), 1.f) << c.what;
        // The scene changes during this tick, not in the call, which is why the loading screen is
        // checked before it. Afterwards rig.ui refers to a destroyed controller and must not be
        // used.
        rig.tick();
        EXPECT_EQ(rig.engine.scene().name(), c.scene) << c.what;
        EXPECT_EQ(UIController::instanse.get(), nullptr) << c.what << ": the HUD went with its scene";
    }
}

TEST(UIControllerLeaving, RestartLoadsTheSceneNamedInSceneNameAndAnUnknownOneLeavesTheMissionRunning) {
    HudRig rig;
    // The rig registers only "MainMenu" and "GamePlay", so this name cannot be loaded.
    rig.ui.sceneName = "Nowhere";
    Log::clear();
    rig.ui.restartLevel();
    rig.tick();
    EXPECT_TRUE(Log::contains("Nowhere"));
    // "Empty" is the scene the rig started in. Since it stays, the controller is still alive and
    // rig.ui may be used after the tick, unlike in the test above.
    EXPECT_EQ(rig.engine.scene().name(), "Empty");
    EXPECT_EQ(UIController::instanse.get(), &rig.ui);
}

} // namespace
} // namespace strike::test
