/*
 * Checks how game settings are stored, using an in-memory preference store that the fixture makes
 * current before each test. The static helpers take no store argument, so tests write through one
 * side and read through the other. Creating the component writes the first-run values; the
 * remaining tests call the helpers without creating it. The click-sound test also needs the
 * engine's scene, where the helper looks for the button's audio source.
 */
#include "profile/GameConfiguration.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

#include <climits>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

class GameConfigurationTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> store = PreferenceStore::inMemory();
    Engine engine;
    void SetUp() override { PreferenceStore::setCurrent(store.get()); }
    // The fixture still owns the store here, so the current pointer is cleared before the store is
    // destroyed.
    void TearDown() override { PreferenceStore::setCurrent(nullptr); }
    // The defaults are written while the component is being added: the tests read them straight
    // afterwards, with no engine tick.
    void createConfiguration() {
        engine.scene().createObject("GameConfiguration").addComponent<GameConfiguration>();
    }
};

TEST_F(GameConfigurationTest, FirstRunWritesTheDefaultsOnce) {
    createConfiguration();
    EXPECT_EQ(store->getInt("default", 0), 1);
    const std::pair<const char*, int> ints[] = {{"dollars", 500},     {"gold", 10},       {"sound", 0},
                                                {"music", 0},         {"playerLevel", 1}, {"playerXP", 5},
                                                {"selectedWeapon", 0}};
    for (auto [key, value] : ints) {
        EXPECT_TRUE(store->hasKey(key)) << key;
        // The fallback of -1 tells a stored 0, as for "sound", from a value that was not written.
        EXPECT_EQ(store->getInt(key, -1), value) << key;
    }
    EXPECT_EQ(store->getString("playerName", ""), "Your Name");
    EXPECT_FALSE(store->hasKey("Sensitivity"));
    EXPECT_FALSE(store->hasKey("SelectedLevel"));

    // A later creation (same run or next) never restores the first-run values.
    store->setInt("dollars", 0);
    // Were the defaults written again, the spent balance of 0 would jump back to 500.
    createConfiguration();
    EXPECT_EQ(store->getInt("dollars", -1), 0);
}

// The sum is held between 0 and INT_MAX: 500 - 600 gives 0, not -100. INT_MAX - 5 + 100 and
// INT_MIN + 1 - 100 do not fit an int, so a plain int addition would overflow before it could be
// clamped.
TEST_F(GameConfigurationTest, ClampedAdderNeverStoresNegativeAndSaturates) {
    struct Case {
        const char* what;
        bool present;
        int start;
        int add;
        int expected;
    };
    const Case cases[] = {
        {"purchase beyond the balance stores 0", true, 500, -600, 0},
        {"exact spend stores 0", true, 500, -500, 0},
        {"absent key starts at 0", false, 0, 3, 3},
        {"absent key with a debit stays 0", false, 0, -3, 0},
        {"credit near the top saturates", true, INT_MAX - 5, 100, INT_MAX},
        {"debit from a negative stored value", true, INT_MIN + 1, -100, 0},
        {"ordinary credit", true, 500, 250, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's result, otherwise the "absent key" cases would start from
        // it.
        store->deleteKey("k");
        if (c.present) store->setInt("k", c.start);
        GameConfiguration::SetVariableIntegerGameKeyValue("k", c.add);
        EXPECT_EQ(store->getInt("k", -1), c.expected);
    }
}

TEST_F(GameConfigurationTest, TypedHelpersFollowTheStoreTypingRule) {
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("absent"), "null");
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("absent"), 0);
    EXPECT_FALSE(GameConfiguration::HasKey("absent"));

    // The HUD stores "YES" under a key read as an integer elsewhere: the integer read yields 0.
    store->setString("isManualShoot", "YES");
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("isManualShoot"), 0);
    EXPECT_EQ(GameConfiguration::GetStringGameKeyValue("isManualShoot"), "YES");
    EXPECT_TRUE(GameConfiguration::HasKey("isManualShoot"));

    // Written through the constant and read back by literal, which fixes the spelling of the
    // stored key.
    GameConfiguration::SetFloatGameKeyValue(GameConfiguration::sensitivityKey, 0.75f);
    EXPECT_FLOAT_EQ(GameConfiguration::GetFloatGameKeyValue("Sensitivity"), 0.75f);
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("Sensitivity"), 0);
}

TEST_F(GameConfigurationTest, ButtonClickPlaysOnlyWhenMenuSoundsAreOn) {
    // Without a "PlayButton" object nothing happens and nothing breaks.
    GameConfiguration::PlayButtonSound();

    AudioSource& click = engine.scene().createObject("PlayButton").addComponent<AudioSource>();
    click.setClip(AudioClip::fromSamples("click", std::vector<std::int16_t>(4410, 1000), 1, 44100));
    struct Case {
        int sound;
        bool plays;
    };
    // 0 means on and other values mean off, so the first-run value 0 starts with menu sounds
    // audible.
    for (Case c : {Case{1, false}, Case{7, false}, Case{0, true}}) {
        SCOPED_TRACE(c.sound);
        // Silences the click first, so that isPlaying() reflects this case alone.
        click.stop();
        store->setInt("sound", c.sound);
        GameConfiguration::PlayButtonSound();
        EXPECT_EQ(click.isPlaying(), c.plays);
    }
}

} // namespace
} // namespace strike::test
