// The frame-rate choices read from the profile, with their defaults and the fall-back for a
// damaged value; stored back as the settings screen steps through the offered caps.

#include "platform/app/FrameRateSettings.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

TEST(FrameRateSettings, StoredChoicesAreHonouredAndADamagedOneReadsAsItsDefaultWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(PreferenceStore&)> store;
        int cap;
        bool vsync;
        // Number of complaints expected while reading: one for a damaged value, none for a missing
        // one, which simply takes its default.
        std::size_t logged;
    } const cases[] = {
        {"a fresh profile", [](PreferenceStore&) {}, 60, true, 0},
        {"30", [](PreferenceStore& p) { p.setInt("fpsCap", 30); }, 30, true, 0},
        {"120", [](PreferenceStore& p) { p.setInt("fpsCap", 120); }, 120, true, 0},
        {"none, vsync off",
         [](PreferenceStore& p) {
             // 0 is itself an offered cap and means uncapped, so it must not be taken for a
             // missing value.
             p.setInt("fpsCap", 0);
             p.setInt("vsync", 0);
         },
         0, false, 0},
        {"a cap that is not offered", [](PreferenceStore& p) { p.setInt("fpsCap", 45); }, 60, true, 1},
        {"a cap stored as text", [](PreferenceStore& p) { p.setString("fpsCap", "30"); }, 60, true, 1},
        {"vsync 2", [](PreferenceStore& p) { p.setInt("vsync", 2); }, 60, true, 1},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store per row, so a key written by one row cannot leak into the next.
        auto prefs = PreferenceStore::inMemory();
        c.store(*prefs);
        // Comes after the writes, so only lines logged by the read are counted.
        Log::clear();
        const FrameRateSettings s = FrameRateSettings::read(*prefs);
        EXPECT_EQ(s.cap, c.cap);
        EXPECT_EQ(s.vsync, c.vsync);
        EXPECT_EQ(Log::count("FrameRateSettings: stored"), c.logged);
    }
    Log::setEcho(true);
}

// The first part walks the cycle 30, 60, 120, 0 and back to 30; the second stores every cap with
// vsync on and off and reads it back.
TEST(FrameRateSettings, TheCapsStepInTheirOrderAndEveryChoiceReadsBackAsStored) {
    struct Step {
        // A value outside the cycle, such as 45 or -1, has no successor and goes to 60.
        int from, next;
    } const steps[] = {{30, 60}, {60, 120}, {120, 0}, {0, 30}, {45, 60}, {-1, 60}};
    for (const Step& s : steps)
        EXPECT_EQ(FrameRateSettings::nextCap(s.from), s.next) << "after " << s.from;

    Log::setEcho(false);
    for (int cap : {30, 60, 120, 0, 45})
        for (bool vsync : {true, false}) {
            SCOPED_TRACE(std::to_string(cap) + (vsync ? " vsync on" : " vsync off"));
            auto prefs = PreferenceStore::inMemory();
            Log::clear();
            FrameRateSettings chosen;
            chosen.cap = cap;
            chosen.vsync = vsync;
            chosen.store(*prefs);
            // 45 is the one cap in the list that is not offered. Storing it logs a line and writes
            // 60 in its place.
            const bool offered = cap != 45;
            EXPECT_EQ(Log::count("FrameRateSettings: a cap of"), offered ? 0u : 1u);
            // The fallback of -1 is never an expected value, so a key that was not written cannot
            // pass for a stored one.
            EXPECT_EQ(prefs->getInt("fpsCap", -1), offered ? cap : 60);
            EXPECT_EQ(prefs->getInt("vsync", -1), vsync ? 1 : 0);
            const FrameRateSettings read = FrameRateSettings::read(*prefs);
            EXPECT_EQ(read.cap, offered ? cap : 60);
            EXPECT_EQ(read.vsync, vsync);
            // The bad cap was already replaced when it was stored, so the read finds nothing to
            // complain about, even for 45.
            EXPECT_EQ(Log::count("FrameRateSettings: stored"), 0u);
        }
    Log::setEcho(true);
}

} // namespace
} // namespace strike::test
