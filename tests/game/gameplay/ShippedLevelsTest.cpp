// Every shipped level, built by the gameplay scene builder from the content folder, starts with
// the player standing on its navigation mesh at its start point; its hint is offered at the
// mission start with the clock stopped, and the HUD's timer shows only a running deadline.

#include "MissionRig.h"

#include "gameplay/ObjectiveMarker.h"
#include "platform/core/Clock.h"
#include "platform/kit/KitPlayer.h"
#include "platform/nav/NavMesh.h"
#include "platform/ui/RectTransform.h"
#include "scenes/content/ContentLoader.h"

#include <filesystem>

namespace strike::test {
namespace {

std::filesystem::path shippedContent() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "assets";
}

TEST(ShippedLevels, EachLevelStartsWithThePlayerOnItsFloor) {
    const std::filesystem::path dir = shippedContent();
    ContentLoadResult loaded = loadContent(dir);
    for (const ContentError& e : loaded.errors)
        ADD_FAILURE() << e.toString();
    ASSERT_TRUE(loaded.ok());
    const GameContent& content = loaded.content;
    for (const LevelRecord& level : content.levels) {
        SCOPED_TRACE(level.number);
        MissionRig rig([&](PreferenceStore& p) { p.setInt("SelectedLevel", level.number); }, content);
        rig.run(2.f);
        EXPECT_EQ(Log::count("navigation mesh"), 0u);
        const NavMesh* mesh = rig.engine.scene().findService<NavMesh>();
        ASSERT_TRUE(mesh && !mesh->empty());
        const glm::vec3 at = rig.object("Player").transform().position();
        EXPECT_NEAR(at.x, level.startPosition.x, 0.3f);
        EXPECT_NEAR(at.z, level.startPosition.z, 0.3f);
        EXPECT_NEAR(at.y, level.startPosition.y, 0.5f);
        EXPECT_TRUE(mesh->samplePosition(at, 0.5f));
        for (const LogLine& line : Log::lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
    }
}

// Also: bomb and hostage levels show their objective line and the marker over the next
// objective during play; kill levels show neither.
TEST(ShippedLevels, TheHintComesAtTheStartWithTimeStoppedAndTheTimerCountsOnlyADeadline) {
    ContentLoadResult loaded = loadContent(shippedContent());
    ASSERT_TRUE(loaded.ok());
    const GameContent& content = loaded.content;
    for (const LevelRecord& level : content.levels) {
        SCOPED_TRACE(level.number);
        MissionRig rig([&](PreferenceStore& p) { p.setInt("SelectedLevel", level.number); }, content);
        rig.run(3.f); // the briefing
        rig.gc()._player->hitPoints = 1e6f;
        rig.gc().startMissionOnClick();
        rig.run(1.f);
        EXPECT_TRUE(rig.ui().hintMenuParent->activeSelf());
        EXPECT_EQ(rig.engine.clock().timeScale(), 0.f);
        const float stoppedAt = rig.engine.clock().time();
        rig.run(2.f);
        EXPECT_EQ(rig.engine.clock().time(), stoppedAt); // nobody moves while the offer is up
        rig.gc().hintGotItOnClick();
        rig.run(10.f);
        ASSERT_TRUE(rig.ui().hudParent->activeSelf());
        // Only the hostage level has a deadline running from the start: 240 s, 10.5 s gone.
        const bool deadline = level.mission == MissionKind::Hostage;
        EXPECT_EQ(rig.ui().timerObj->activeSelf(), deadline);
        if (deadline) {
            EXPECT_EQ(MissionRig::text(rig.ui().timerText), "03:50");
        }
        const bool objective = level.mission != MissionKind::Kill;
        EXPECT_EQ(rig.ui().objectiveParent->activeSelf(), objective);
        if (objective) {
            EXPECT_EQ(MissionRig::text(rig.ui().objectiveText), level.objectiveText);
        }
        const ObjectiveMarker& marker = *rig.ui().objectiveMarker;
        EXPECT_EQ(marker.marker->gameObject().activeSelf(), objective);
        EXPECT_EQ(marker.shownAt().has_value(), objective);
    }
}

} // namespace
} // namespace strike::test
