// What game code sees: the typing rule, replacing, deleting, and the current store.

#include "PrefsTestSupport.h"
#include "tests/support/QuietLog.h"

#include <cmath>
#include <functional>
#include <limits>

namespace strike::test {
namespace {

// Each case runs on an in-memory store and on one reopened from the file it wrote, so the rules
// hold both in memory and after a round trip through SQLite.
enum class Source { InMemory, Reopened };

// Each TEST_P body runs once per Source value and gets its store from storeWith, so the same
// expectations apply to values still in memory and to values loaded from disk.
class PreferenceStoreRules : public PrefsFileTest, public ::testing::WithParamInterface<Source> {
protected:
    using Fill = std::function<void(PreferenceStore&)>;

    // For Reopened, the filling store is destroyed at the end of its block, before open() runs
    // again, so the returned store can only know what was saved. deleteAll comes first because a
    // test may call this repeatedly on the same file, and keys from the previous case would
    // otherwise remain.
    std::unique_ptr<PreferenceStore> storeWith(const Fill& fill) {
        if (GetParam() == Source::InMemory) {
            auto store = PreferenceStore::inMemory();
            fill(*store);
            return store;
        }
        {
            auto store = open();
            store->deleteAll();
            fill(*store);
        }
        return open();
    }
};

TEST_P(PreferenceStoreRules, ReadReturnsTheValueOnlyWhenTheStoredTypeMatches) {
    // The same 7 in every type, so a read that converts between types shows up.
    struct Case {
        const char* stored;
        Fill fill;
        int asInt;
        float asFloat;
        const char* asString;
        bool has;
    };
    const Case cases[] = {
        {"nothing", [](PreferenceStore&) {}, -1, -1.5f, "def", false},
        {"int", [](PreferenceStore& s) { s.setInt("k", 7); }, 7, -1.5f, "def", true},
        {"float", [](PreferenceStore& s) { s.setFloat("k", 7.f); }, -1, 7.f, "def", true},
        {"string", [](PreferenceStore& s) { s.setString("k", "7"); }, -1, -1.5f, "7", true},
        {"int replaced by string",
         [](PreferenceStore& s) {
             s.setInt("k", 7);
             s.setString("k", "7");
         },
         -1, -1.5f, "7", true},
        {"string replaced by float",
         [](PreferenceStore& s) {
             s.setString("k", "7");
             s.setFloat("k", 7.f);
         },
         -1, 7.f, "def", true},
        {"float replaced by int",
         [](PreferenceStore& s) {
             s.setFloat("k", 7.f);
             s.setInt("k", 7);
         },
         7, -1.5f, "def", true},
        {"int then deleted",
         [](PreferenceStore& s) {
             s.setInt("k", 7);
             s.deleteKey("k");
         },
         -1, -1.5f, "def", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto store = storeWith(c.fill);
        EXPECT_EQ(store->getInt("k", -1), c.asInt);
        EXPECT_EQ(store->getFloat("k", -1.5f), c.asFloat);
        EXPECT_EQ(store->getString("k", "def"), c.asString);
        EXPECT_EQ(store->hasKey("k"), c.has);
        // Without an explicit fallback, a missing key reads as 0, 0.0 or an empty string.
        if (!c.has) {
            EXPECT_EQ(store->getInt("k"), 0);
            EXPECT_EQ(store->getFloat("k"), 0.f);
            EXPECT_EQ(store->getString("k"), "");
        }
    }
}

TEST_P(PreferenceStoreRules, KeysAreExactByteStrings) {
    const auto store = storeWith([](PreferenceStore& s) {
        s.setInt("volume", 1);
        s.setInt("Volume", 2);
        s.setInt("volume ", 3);
        s.setInt("", 4);
        s.setInt("громкость", 5);
        // The quote in this key would end a string literal if keys were pasted into SQL text; it
        // has to be stored and found like any other key.
        s.setInt("'); DROP TABLE prefs; --", 6);
        // Deleting "Volume" must leave "volume" and "volume " alone, which a delete that ignores
        // case or trims spaces would not.
        s.deleteKey("Volume");
    });
    EXPECT_EQ(store->getInt("volume"), 1);
    EXPECT_FALSE(store->hasKey("Volume"));
    EXPECT_FALSE(store->hasKey("VOLUME"));
    EXPECT_EQ(store->getInt("volume "), 3);
    EXPECT_EQ(store->getInt(""), 4);
    EXPECT_EQ(store->getInt("громкость"), 5);
    EXPECT_EQ(store->getInt("'); DROP TABLE prefs; --"), 6);
}

// Order decides the result: "a" is 1, then deleted, then 10, so reading 10 shows that the pending
// delete did not swallow the later write. "b" is not written again and must stay gone.
TEST_P(PreferenceStoreRules, DeleteAllRemovesEveryKeyButNotLaterWrites) {
    const auto store = storeWith([](PreferenceStore& s) {
        s.setInt("a", 1);
        s.setString("b", "x");
        s.flush(); // so the deletes also have rows to remove in the file
        s.deleteAll();
        s.setInt("c", 3);
        s.setInt("a", 10);
    });
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("a"), 10);
    EXPECT_EQ(store->getInt("c"), 3);
}

// The empty first argument leaves out the instantiation prefix, and the lambda names the variants,
// so test names end in /InMemory or /Reopened.
INSTANTIATE_TEST_SUITE_P(, PreferenceStoreRules, ::testing::Values(Source::InMemory, Source::Reopened),
                         [](const ::testing::TestParamInfo<Source>& info) {
                             return info.param == Source::InMemory ? "InMemory" : "Reopened";
                         });

// Changes are tracked as dirty even with no file behind the store; flush then clears the flag and
// keeps the value.
TEST(PreferenceStore, InMemoryStoreHasNoPathAndFlushAlwaysSucceeds) {
    const auto store = PreferenceStore::inMemory();
    EXPECT_TRUE(store->path().empty());
    EXPECT_FALSE(store->dirty());
    store->setInt("a", 1);
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(store->getInt("a"), 1);
}

TEST(PreferenceStore, SetFloatIgnoresNaNButKeepsInfinity) {
    QuietLog quiet;
    const auto store = PreferenceStore::inMemory();
    store->setFloat("sensitivity", 1.5f);
    // The rejected write must leave the earlier 1.5 in place, not remove the key or reset it to 0.
    store->setFloat("sensitivity", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->getFloat("sensitivity"), 1.5f);
    EXPECT_TRUE(Log::contains("ignored NaN for key 'sensitivity'"));
    store->setFloat("sensitivity", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->getFloat("sensitivity"), std::numeric_limits<float>::infinity());
}

TEST(PreferenceStoreCurrent, FallsBackToOneInMemoryStoreWhenUnsetOrDestroyed) {
    PreferenceStore::setCurrent(nullptr);
    PreferenceStore& fallback = PreferenceStore::current();
    EXPECT_TRUE(fallback.path().empty());
    // This key marks the fallback store, so the checks below can tell it from the others by
    // content as well as by address.
    fallback.setInt("fallback", 1);
    EXPECT_EQ(&PreferenceStore::current(), &fallback);
    {
        const auto store = PreferenceStore::inMemory();
        PreferenceStore::setCurrent(store.get());
        EXPECT_EQ(&PreferenceStore::current(), store.get());
        EXPECT_FALSE(PreferenceStore::current().hasKey("fallback"));
    }
    // The current store was destroyed at the end of the block without a setCurrent(nullptr), yet
    // current() must not return a dangling reference.
    EXPECT_EQ(&PreferenceStore::current(), &fallback);
    EXPECT_EQ(PreferenceStore::current().getInt("fallback"), 1);

    const auto other = PreferenceStore::inMemory();
    PreferenceStore::setCurrent(other.get());
    PreferenceStore::setCurrent(nullptr);
    EXPECT_EQ(&PreferenceStore::current(), &fallback);
    // The fallback outlives this test, so its key is removed to keep later tests in the process
    // from seeing it.
    fallback.deleteAll();
}

} // namespace
} // namespace strike::test
