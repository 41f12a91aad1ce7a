/*
 * Asks SDL for the calling thread's context, so destructors can skip GL calls.
 */
#include "platform/render/GlContext.h"

#include <SDL.h>

namespace strike {

bool glContextCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }

} // namespace strike
