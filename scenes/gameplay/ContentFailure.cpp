/*
 * Logs the stored reason as an error, then asks the application to quit.
 */
#include "scenes/gameplay/ContentFailure.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"

namespace strike::gameplay_scene {

void ContentFailure::start() {
    Log::error("GamePlay: ", reason_, "; the game ends");
    Application::quit();
}

} // namespace strike::gameplay_scene
