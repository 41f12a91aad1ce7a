/*
 * Polls the advertising manager every frame and mirrors its answer onto the button beside this
 * component. Once spent, the flag outweighs the manager's answer.
 */
#include "gameplay/RewardedVideoButton.h"

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace strike {

void RewardedVideoButton::spend() {
    spent_ = true;
    // Switched off at once rather than at the next update.
    if (Button* button = getComponent<Button>()) button->setInteractable(false);
}

void RewardedVideoButton::update() {
    const AdsManager* ads = AdsManager::Instance.get();
    Button* button = getComponent<Button>();
    if (!ads || !button) return;
    const bool pressable = !spent_ && ads->HasRewardedVideo();
    if (button->interactable() != pressable) button->setInteractable(pressable);
}

} // namespace strike
