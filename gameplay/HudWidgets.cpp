// HudWidgets: showing, hiding and labelling HUD widgets.

#include "gameplay/HudWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace strike {

void HudWidgets::setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}

void HudWidgets::setLabel(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get(); t && t->text() != value) t->setText(std::move(value));
}

} // namespace strike
