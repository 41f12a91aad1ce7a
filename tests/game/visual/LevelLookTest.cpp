// Level materials, per-level light and the objective objects' looks, on the shipped content.

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/RenderSettings.h"
#include "scenes/content/ContentLoader.h"
#include "scenes/gameplay/LevelBuilder.h"
#include "scenes/gameplay/LevelGeometry.h"
#include "scenes/visual/LevelLighting.h"
#include "tests/support/QuietLog.h"

#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace strike::test::visual {
namespace {

using namespace gameplay_scene;

GameContent shipped() {
    // Four steps up lead from this source file through visual, game and tests to the project root.
    // Moving the file to another depth breaks the path.
    const auto dir =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
    ContentLoadResult loaded = loadContent(dir);
    // A fatal ASSERT needs a function returning void, so a failed load is recorded here and the
    // caller goes on with whatever content came back.
    EXPECT_TRUE(loaded.ok());
    return std::move(loaded.content);
}

// Visits the given transform first and then its descendants, depth first. Objects without a
// renderer are passed over, but their children are still searched.
void forEachRenderer(Transform& t, const std::function<void(MeshRenderer&)>& fn) {
    if (MeshRenderer* r = t.gameObject().getComponent<MeshRenderer>()) fn(*r);
    for (Transform* child : t.children())
        forEachRenderer(*child, fn);
}

TEST(LevelMaterials, EveryMaterialHasItsOwnColourAndNoShippedPieceFallsBack) {
    std::vector<glm::vec4> colours;
    for (std::string_view name : kGeometryMaterials) {
        const std::optional<glm::vec4> colour = findMaterialColour(name);
        // Fatal, because the lines below dereference the optional.
        ASSERT_TRUE(colour.has_value()) << name;
        EXPECT_NE(*colour, kMissingMaterialColour) << name;
        // Compares with the colours gathered so far, which covers each pair once. Alpha is
        // ignored: two greys that differ by 0.03 in red alone fail, even with different alpha.
        for (const glm::vec4& other : colours)
            EXPECT_GT(glm::length(glm::vec3(*colour) - glm::vec3(other)), 0.05f)
                << name << " looks like another";
        colours.push_back(*colour);
    }
    // For an unknown name the two lookups differ: findMaterialColour reports nothing, while
    // materialColour returns the fallback colour.
    EXPECT_FALSE(findMaterialColour("marble").has_value());
    EXPECT_EQ(materialColour("marble"), kMissingMaterialColour);

    QuietLog quiet;
    Engine engine;
    // Drops earlier messages, so the search of the log at the end sees what was written from here
    // on.
    Log::clear();
    const GameContent content = shipped();
    ASSERT_FALSE(content.levels.empty());
    for (const LevelRecord& level : content.levels) {
        SCOPED_TRACE(level.number);
        GameObject& geometry = engine.scene().createObject("Geometry");
        buildGeometry(engine.scene(), geometry.transform(), level);
        // One child per record, in the same order, is what lets the loop pair child i with
        // geometry i. Fatal, since a shorter list would be indexed past its end.
        ASSERT_EQ(geometry.transform().children().size(), level.geometry.size());
        for (std::size_t i = 0; i < level.geometry.size(); ++i) {
            const MeshRenderer& r =
                *geometry.transform().children()[i]->gameObject().getComponent<MeshRenderer>();
            EXPECT_NE(r.color, kMissingMaterialColour) << level.geometry[i].material;
            EXPECT_GT(r.color.a, 0.f);
        }
    }
    EXPECT_FALSE(Log::contains("without a colour"));
}

TEST(LevelLighting, EachLevelSetsItsAtmosphereWhenItBecomesActive) {
    QuietLog quiet;
    Engine engine;
    const GameContent content = shipped();
    std::set<std::tuple<float, float, float>> skies;
    for (const LevelRecord& level : content.levels) {
        SCOPED_TRACE(level.number);
        // A separate engine per level, so the settings found below cannot come from a level built
        // earlier in the loop.
        Engine fresh;
        GameObject& root = buildLevel(fresh.scene(), level, nullptr);
        const LevelAtmosphere& a = atmosphereOf(level.number);
        // Has to be checked before the root is activated: buildLevel returns it inactive, and
        // activation is what makes the settings appear.
        EXPECT_EQ(fresh.scene().findService<RenderSettings>(), nullptr) << "an inactive level sets nothing";
        root.setActive(true);
        const RenderSettings* r = fresh.scene().findService<RenderSettings>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->skyColor, a.skyColour);
        EXPECT_EQ(r->fogColor, a.fogColour);
        EXPECT_TRUE(r->fog);
        EXPECT_LT(r->fogStart, r->fogEnd);
        EXPECT_LT(r->sunDirection.y, -0.4f) << "the sun shines down";
        // Three faces of a box get three different shades from the sun.
        const glm::vec3 toSun = -glm::normalize(r->sunDirection);
        EXPECT_GT(std::abs(toSun.x), 0.2f);
        EXPECT_GT(std::abs(toSun.z), 0.2f);
        // With plain diffuse light, a face's shade depends on the component of this vector along
        // its normal. A sun at (0.4, 0.8, 0.4) would light the x and z sides of a box equally and
        // blur the corner between them.
        EXPECT_GT(std::abs(std::abs(toSun.x) - std::abs(toSun.z)), 0.02f);
        EXPECT_GT(r->ambientColor.r, 0.3f) << "faces away from the sun stay readable";
        skies.insert({a.skyColour.r, a.skyColour.g, a.skyColour.b});
    }
    // The set merges equal skies, so its size is the number of different ones. Levels may share a
    // sky as long as four remain.
    EXPECT_GE(skies.size(), 4u) << "the levels do not all share one sky";
    EXPECT_EQ(&atmosphereOf(0), &atmosphereOf(1));
    // Addresses are compared, so it must be the very same entry. With six atmospheres, level 7
    // starts again at the entry of level 1, and level 0 uses that one too.
    EXPECT_EQ(&atmosphereOf(1 + atmosphereCount()), &atmosphereOf(1));
}

TEST(ObjectiveLooks, BombShowsARedLightAndHostagesSitInOrange) {
    struct Case {
        ObjectiveRecord::Kind kind;
        int minParts;
        bool redLight, orange;
    };
    const Case cases[] = {
        {ObjectiveRecord::Kind::BombPickup, 3, true, false},
        {ObjectiveRecord::Kind::PlantedBomb, 3, true, false},
        {ObjectiveRecord::Kind::Hostage, 6, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Engine engine;
        GameObject& object = engine.scene().createObject("Objective");
        addObjectiveLook(engine.scene(), object, c.kind);
        int parts = 0;
        bool red = false, orange = false;
        forEachRenderer(object.transform(), [&](MeshRenderer& r) {
            ++parts;
            EXPECT_TRUE(r.visible);
            EXPECT_EQ(r.color.a, 1.f);
            // Gathered over the parts, so one match is enough. The light must be unlit, which
            // keeps its colour independent of the sun, while the orange must be on a lit part.
            red |= r.unlit && r.color.r > 0.8f && r.color.g < 0.2f;
            orange |= !r.unlit && r.color == kHostageOrange;
        });
        EXPECT_GE(parts, c.minParts);
        // Equality checks absence as well: a hostage with a red light fails, as does a bomb with
        // an orange part.
        EXPECT_EQ(red, c.redLight);
        EXPECT_EQ(orange, c.orange);
    }
}

} // namespace
} // namespace strike::test::visual
