#pragma once
// HudWidgets: the two steps every HUD part takes on its widgets. A missing widget makes the step
// do nothing.

#include "platform/core/Ref.h"

#include <string>

namespace strike {

class GameObject;
class Text;

struct HudWidgets {
    static void setShown(const Ref<GameObject>& object, bool shown);
    // Counters are written every frame; an unchanged label is left alone.
    static void setLabel(const Ref<Text>& text, std::string value);
};

} // namespace strike
