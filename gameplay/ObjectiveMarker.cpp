/*
 * Turns the level's next unreached objective into a marker position on the canvas each frame. The
 * per-frame hook asks for the pending trigger, which rebuilds the cached list when the level
 * instance differs from the one last read, and then either hides the marker or projects the
 * trigger's position through the camera. Progress is not stored here: it comes from each trigger's
 * own call count.
 */
#include "gameplay/ObjectiveMarker.h"

#include "gameplay/LevelController.h"
#include "gameplay/SceneTrigger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <string>

namespace strike {

bool ObjectiveMarker::isObjective(const SceneTrigger& trigger) {
    const std::string& op = trigger.call.operation;
    return op == "pickupBomb" || op == "enablePlantBomb" || op == "setHostageLevelCompleted";
}

// The level's objective triggers, in the order the content lists them; read once per level.
void ObjectiveMarker::readObjectives(LevelController& level) {
    readFor_ = level;
    objectives_.clear();
    for (const auto& object : scene().objects()) {
        SceneTrigger* trigger = object->getComponent<SceneTrigger>();
        // The nearest level object above the trigger must be this level, so objectives of other
        // levels in the scene are left out.
        if (trigger && isObjective(*trigger) && object->getComponentInParent<LevelController>() == &level)
            objectives_.emplace_back(trigger);
    }
}

SceneTrigger* ObjectiveMarker::pending() {
    LevelController* level = LevelController::instance.get();
    if (!level) return nullptr;
    // A different level instance makes the cached list stale, so it is rebuilt before the search.
    if (readFor_.get() != level) readObjectives(*level);
    for (const Ref<SceneTrigger>& ref : objectives_)
        if (SceneTrigger* t = ref.get(); t && t->timesCalled() == 0 && t->gameObject().activeInHierarchy())
            return t;
    return nullptr;
}

void ObjectiveMarker::lateUpdate() {
    RectTransform* m = marker.get();
    if (!m) return;
    const SceneTrigger* next = pending();
    if (!next) {
        shownAt_.reset();
        if (m->gameObject().activeSelf()) m->gameObject().setActive(false);
        return;
    }
    place(next->transform().position());
}

void ObjectiveMarker::place(const glm::vec3& at) {
    RectTransform& m = *marker;
    const Camera* cam = camera ? camera.get() : Camera::main(engine());
    const RectTransform* layer = getComponent<RectTransform>();
    // Without a camera or a layer the marker stays as the last frame left it.
    if (!cam || !layer) return;
    const glm::vec2 size = layer->rect().size;
    if (size.x <= 0.f || size.y <= 0.f) return;
    const glm::vec4 clip = cam->projectionMatrix(size.x / size.y) * cam->viewMatrix() * glm::vec4(at, 1.f);
    glm::vec2 ndc = std::fabs(clip.w) > 1e-4f ? glm::vec2(clip) / clip.w : glm::vec2(0.f);
    // Dividing by a negative w mirrors x, so the sign is turned back here. The factor 10 pushes
    // the point far outside the screen for the clamp below: on a layer 1000 wide, an x of -0.3
    // becomes 10, then 5500, and is clamped to 940.
    if (clip.w <= 0.f) {
        // Behind the eye: on the bottom edge, on the objective's side.
        ndc = glm::vec2(ndc.x <= 0.f ? 1.f : -1.f, -1.f) * 10.f;
    }
    glm::vec2 point = (ndc * 0.5f + 0.5f) * size;
    point = glm::clamp(point, glm::vec2(kEdgeMargin), size - glm::vec2(kEdgeMargin));
    m.setAnchoredPosition(point);
    if (!m.gameObject().activeSelf()) m.gameObject().setActive(true);
    shownAt_ = point;
    const Transform* from = player ? player.get() : &cam->transform();
    const int metres = static_cast<int>(std::lround(glm::distance(from->position(), at)));
    // The text is rewritten only when the rounded distance changes.
    if (Text* text = distanceText.get(); text && metres != shownMetres_) {
        shownMetres_ = metres;
        text->setText(std::to_string(metres) + " m");
    }
}

} // namespace strike
