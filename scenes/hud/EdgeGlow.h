#pragma once
// EdgeGlow: the picture of a damage flash along one screen edge: white, opaque at the edge and
// fading to clear toward the middle of the screen, so a tint colours it.

#include "platform/ui/Sprite.h"

#include <memory>

namespace strike::hud {

enum class GlowEdge { Top, Right, Bottom, Left };

std::shared_ptr<const Sprite> edgeGlowSprite(GlowEdge edge);

} // namespace strike::hud
