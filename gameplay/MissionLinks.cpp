// MissionLinks: the kit and HUD links of the mission controller's parts.

#include "gameplay/MissionLinks.h"

#include "gameplay/GameController.h"
#include "gameplay/MobleInputController.h"
#include "gameplay/UIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/kit/KitAimBob.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitPlayer.h"

namespace strike {

KitInput* MissionLinks::kitInput(const GameController& gc) {
    const KitPlayer* player = gc._player.get();
    if (!player) return nullptr;
    // The explicit link wins over the component lookup. The lookup's result is not stored, so it
    // is repeated on each call while the link is empty.
    if (KitInput* in = player->input.get()) return in;
    return player->getComponent<KitInput>();
}

KitAimBob* MissionLinks::aimBob(const GameController& gc) {
    const KitPlayer* player = gc._player.get();
    if (!player) return nullptr;
    if (KitAimBob* bob = player->aimBob.get()) return bob;
    return player->getComponent<KitAimBob>();
}

MobleInputController* MissionLinks::inputController(GameController& gc) {
    // Unlike the two lookups above, this one writes its result back, which is why `gc` is not
    // const here. The scene is searched again only while the reference reads as null, and the
    // result can still be null when the search finds nothing.
    if (!gc.input) gc.input = gc.scene().findObjectOfType<MobleInputController>(true);
    return gc.input.get();
}

void MissionLinks::playClick(const GameController& gc) {
    if (UIController* hud = gc.ui.get())
        if (AudioSource* click = hud->btnClick()) click->play();
}

void MissionLinks::setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

} // namespace strike
