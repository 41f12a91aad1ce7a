/*
 * Looks before adding, so settings already changed on a scene are returned, not replaced.
 */
#include "platform/graphics/RenderSettings.h"

#include "platform/core/Scene.h"

namespace strike {

RenderSettings& RenderSettings::of(Scene& scene) {
    if (RenderSettings* settings = scene.findService<RenderSettings>()) return *settings;
    return scene.addService<RenderSettings>();
}

} // namespace strike
