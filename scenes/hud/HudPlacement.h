#pragma once
// Placing the HUD's touch controls by a HudLayout: where each control stands now, and moving the
// controls of a layout into their places.

#include "scenes/hud/HudLayout.h"

#include <map>
#include <string>

namespace strike {

class GameObject;

namespace hud {

// The place of every layout control found under the HUD layer (its first object's rectangle).
std::map<std::string, HudControlPlace> controlPlaces(GameObject& hudLayer);

// The place of every fixed widget found under the HUD layer, keyed by its words.
std::map<std::string, HudControlPlace> fixedPlaces(GameObject& hudLayer);

// Moves every control `layout` places (all of its objects) under the HUD layer.
void placeControls(GameObject& hudLayer, const HudLayout& layout);

// The HUD layer's size in canvas units (the reference size while it has none).
glm::vec2 canvasOf(GameObject& hudLayer);

// What the HUD builder does with the player's layout: an acceptable layout is placed and true is
// returned; one the HUD cannot use on the layer's screen (controls off it, overlapping each other
// or a fixed widget) leaves the default, with one log line.
bool applyLayout(GameObject& hudLayer, const HudLayout& layout);

} // namespace hud
} // namespace strike
