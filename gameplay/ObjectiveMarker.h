#pragma once
// ObjectiveMarker: points the player at the next objective of a bomb or hostage level. On the
// in-mission HUD layer; each frame it finds the level's first objective trigger the player has
// not reached yet (picking up the bomb, the planting place, the hostages; in content order) and
// places the marker at its point on screen with the distance under it. An objective behind the
// player or off screen keeps the marker at the screen's edge on its side. Kill levels have no
// objective triggers: the marker stays hidden.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace strike {

class Camera;
class LevelController;
class RectTransform;
class SceneTrigger;
class Text;
class Transform;

class ObjectiveMarker final : public Component {
public:
    // Canvas units kept between the marker and the screen's edge.
    static constexpr float kEdgeMargin = 60.f;

    ObjectiveMarker() = default;
    ObjectiveMarker(const ObjectiveMarker& other) = default;

    Ref<RectTransform> marker; // a child of this layer, anchored at its bottom-left corner
    Ref<Text> distanceText;    // "23 m"
    Ref<Camera> camera;        // empty: the scene's main camera
    Ref<Transform> player;     // distances are measured from it; empty: the camera

    // Where the marker points (the objective's world point), when it shows.
    const std::optional<glm::vec2>& shownAt() const { return shownAt_; }

    // Whether a trigger's operation is an objective of a bomb or hostage level.
    static bool isObjective(const SceneTrigger& trigger);

protected:
    void lateUpdate() override;

private:
    SceneTrigger* pending();
    void readObjectives(LevelController& level);
    void place(const glm::vec3& at);

    Ref<LevelController> readFor_;
    std::vector<Ref<SceneTrigger>> objectives_;
    std::optional<glm::vec2> shownAt_;
    int shownMetres_ = -1;
};

} // namespace strike
