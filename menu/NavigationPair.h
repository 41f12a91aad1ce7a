#pragma once
// NavigationPair: one navigation button of a screen and the screen it leads to. Set by the scene
// builder; the screen binds the button when it is created.

#include "menu/UIScreenType.h"
#include "platform/core/Ref.h"

namespace strike {

class Button;

struct NavigationPair {
    Ref<Button> button;
    UIScreenType screen = UIScreenType::MainMenu;
};

} // namespace strike
