// MissionBriefing: the briefing's timed reveal and the switch to the HUD.

#include "gameplay/MissionBriefing.h"

#include "gameplay/HudWidgets.h"
#include "gameplay/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

namespace strike {

Routine MissionBriefing::showLevelStartDetails(UIController& ui, std::string message) {
    // After a wait, `ui` itself cannot tell whether the HUD still exists, so this reference is
    // tested before `ui` is used again.
    Ref<UIController> self = &ui;
    HudWidgets::setLabel(ui.missionDetailText, std::move(message));
    // Shrunk to nothing first, so the closing tween has a full 0 to 1 to grow through.
    if (GameObject* button = ui.startMissionBtn.get()) button->transform().setLocalScale(glm::vec3(0.f));
    co_await wait(1.5f);
    if (!self) co_return;
    HudWidgets::setShown(ui.levelStartParent, true);
    co_await wait(0.5f);
    if (!self) co_return;
    if (GameObject* button = ui.startMissionBtn.get()) {
        button->setActive(true);
        Tween::scale(button->transform(), glm::vec3(1.f), 0.3f, Ease::OutBack);
    }
}

Routine MissionBriefing::showHud(UIController& ui) {
    HudWidgets::setShown(ui.levelStartParent, false);
    HudWidgets::setShown(ui.hudParent, true);
    // Nothing touches `ui` after this wait, so no check follows it.
    co_await nextFrame();
}

} // namespace strike
