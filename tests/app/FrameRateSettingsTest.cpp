// The frame-rate choices read from the profile, with their defaults and the fall-back for a
// damaged value.

#include "app/FrameRateSettings.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <functional>
#include <gtest/gtest.h>

namespace strike::test {
namespace {

TEST(FrameRateSettings, StoredChoicesAreHonouredAndADamagedOneReadsAsItsDefaultWithOneLogLine) {
    struct Case {
        const char* name;
        // Puts the row's stored values into a fresh store before the settings are read.
        std::function<void(PreferenceStore&)> store;
        // 0 is a valid stored choice meaning no cap. It differs from a missing value, which reads
        // as 60.
        int cap;
        bool vsync;
        // Expected log lines from the read: a missing value is normal and logs nothing, a damaged
        // one logs once.
        std::size_t logged;
    } const cases[] = {
        {"a fresh profile", [](PreferenceStore&) {}, 60, true, 0},
        {"30", [](PreferenceStore& p) { p.setInt("fpsCap", 30); }, 30, true, 0},
        {"120", [](PreferenceStore& p) { p.setInt("fpsCap", 120); }, 120, true, 0},
        {"none, vsync off",
         [](PreferenceStore& p) {
             p.setInt("fpsCap", 0);
             p.setInt("vsync", 0);
         },
         0, false, 0},
        {"a cap that is not offered", [](PreferenceStore& p) { p.setInt("fpsCap", 45); }, 60, true, 1},
        {"a cap stored as text", [](PreferenceStore& p) { p.setString("fpsCap", "30"); }, 60, true, 1},
        {"vsync 2", [](PreferenceStore& p) { p.setInt("vsync", 2); }, 60, true, 1},
    };
    // The damaged rows log by design, so echo is off for the loop. The checks inside are
    // non-fatal, so a failing row still reaches the line that turns it back on.
    Log::setEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = PreferenceStore::inMemory();
        c.store(*prefs);
        // Cleared after storing and just before reading, so the count covers this row's read
        // alone.
        Log::clear();
        const FrameRateSettings s = FrameRateSettings::read(*prefs);
        EXPECT_EQ(s.cap, c.cap);
        EXPECT_EQ(s.vsync, c.vsync);
        EXPECT_EQ(Log::count("FrameRateSettings: stored"), c.logged);
    }
    Log::setEcho(true);
}

} // namespace
} // namespace strike::test
