#pragma once
// BootSequence: leaves the boot scene for the main menu after a short splash. When the menu
// scene cannot be loaded, the game ends instead of sitting on the splash forever.

#include "platform/core/Behaviour.h"

namespace strike {

class BootSequence : public Behaviour {
public:
    float delaySeconds = 3.f;
    int menuSceneIndex = 1;

protected:
    void start() override;

private:
    void loadMenu();
};

} // namespace strike
