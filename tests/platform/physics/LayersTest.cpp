/*
 * Names layers, looks them up in both directions and turns lists of names into bit masks, checking
 * the result and the log line of each refusal. The names are reached through static functions and
 * so are shared by the whole process; each test therefore sets the user names it needs itself, on
 * top of what the fixture holds.
 */
#include "platform/physics/Layers.h"
#include "platform/core/Log.h"
#include "tests/support/DefaultLayerNames.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>
#include <string>

namespace strike {
namespace {

class LayersTest : public ::testing::Test {
protected:
    test::QuietLog quiet;
    test::DefaultLayerNames layerNames;
};

TEST_F(LayersTest, BuiltInAndUserNamesResolveBothWays) {
    ASSERT_TRUE(Layers::setName(13, "Enemy"));
    ASSERT_TRUE(Layers::setName(3, "Ground"));
    struct Case {
        int layer;
        const char* name;
    };
    // Layer 3 lies between the built-in layers but is free for a user name.
    const Case cases[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},
                          {5, "UI"},      {13, "Enemy"},        {3, "Ground"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Layers::nameToLayer(c.name), c.layer);
        EXPECT_EQ(Layers::name(c.layer), c.name);
    }
    EXPECT_EQ(Layers::nameToLayer("Nobody"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1); // unnamed layers do not match the empty name
    EXPECT_EQ(Layers::name(31), "");
    // A layer outside 0..31 reads as unnamed; it is not an error.
    EXPECT_EQ(Layers::name(32), "");
}

TEST_F(LayersTest, BadRenamesAreRefusedLoggedAndChangeNothing) {
    ASSERT_TRUE(Layers::setName(13, "Enemy"));
    struct Case {
        int layer;
        const char* name;
        const char* logFragment;
    };
    // A name may belong to one layer only, or nameToLayer would have two answers; so 14 is refused
    // while 13 is "Enemy".
    const Case cases[] = {
        {2, "Bullets", "built-in layer 'Ignore Raycast'"},
        {0, "Ground", "built-in layer 'Default'"},
        {32, "Far", "outside 0..31"},
        {-1, "Neg", "outside 0..31"},
        {14, "Enemy", "already belongs to layer 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        EXPECT_FALSE(Layers::setName(c.layer, c.name));
        EXPECT_TRUE(Log::contains(c.logFragment)) << Log::lines().back().text;
    }
    EXPECT_EQ(Layers::name(2), "Ignore Raycast");
    EXPECT_EQ(Layers::name(0), "Default");
    EXPECT_EQ(Layers::name(14), "");
    EXPECT_EQ(Layers::nameToLayer("Enemy"), 13);
}

// Each layer adds its own bit: 0, 10, 11, 13 and 20 give 1 + 1024 + 2048 + 8192 + 1048576 =
// 1059841.
TEST_F(LayersTest, MaskOfNamesIsThePlainIntegerSet) {
    Layers::setName(10, "Level");
    Layers::setName(11, "Props");
    Layers::setName(13, "Enemy");
    Layers::setName(20, "Player");
    // The enemies' sight mask from content.
    EXPECT_EQ(Layers::mask({"Default", "Level", "Props", "Enemy", "Player"}), 1059841u);
    EXPECT_EQ(Layers::mask({"Enemy"}), Layers::bit(13));
    EXPECT_EQ(Layers::mask({}), 0u);
    EXPECT_TRUE(Layers::contains(1059841u, 13));
    EXPECT_FALSE(Layers::contains(1059841u, 12));
    EXPECT_FALSE(Layers::contains(Layers::kDefaultRaycastLayers, Layers::kIgnoreRaycast));
    EXPECT_TRUE(Layers::contains(Layers::kDefaultRaycastLayers, 31));

    // An unknown name is logged and adds no bit, while the other names still count.
    EXPECT_EQ(Layers::mask({"Enemy", "Ghosts"}), Layers::bit(13));
    EXPECT_TRUE(Log::contains("Layers::mask: no layer is named 'Ghosts'"));
}

} // namespace
} // namespace strike
