/*
 * Polls the result panel each frame through a chain of early returns, until the driver accepts one
 * tap.
 */
#include "app/autoplay/AutoplayResultPanel.h"

#include "app/autoplay/AutoplayDriver.h"
#include "gameplay/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace strike {

void AutoplayResultPanel::step(const UIController& ui, const EventSystem& events, AutoplayDriver& driver,
                               double now) {
    const GameObject* panel = ui.missionCompleteParent.get();
    const Button* button = ui.doubleRewardBtn.get();
    if (tapped_ || !panel || !panel->activeInHierarchy() || !button) return;
    // Set once and kept even if the panel hides: first seen at 10.0, no tap before 10.5.
    if (!panelSeenAt_) panelSeenAt_ = now;
    if (now - *panelSeenAt_ < kRevealSeconds) return;
    if (!button->isInteractable()) {
        // Logged once, but later calls still check the button.
        if (!reportedNotOffered_) Log::info("autoplay: the double reward is not offered");
        reportedNotOffered_ = true;
        return;
    }
    // A refused tap leaves tapped_ false, so the next call retries.
    if (!driver.tap(button->gameObject(), events)) return;
    Log::info("autoplay: the double reward is offered; watching the video");
    tapped_ = true;
}

} // namespace strike
