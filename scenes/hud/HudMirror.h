#pragma once
// The left-handed HUD: the in-mission layer mirrored left to right, so the joystick sits on the
// right and the fire button and the aiming area on the left.

namespace strike {

class GameObject;
class RectTransform;

namespace hud {

// Mirrors one rectangle about its parent's vertical centre line: anchors, pivot and offset.
void mirrorLeftRight(RectTransform& rect);

// Mirrors every child of the HUD layer except the ones placed each frame from the world (the
// damage edges, which point toward a shooter, and the objective marker).
void mirrorHudLayer(GameObject& layer);

} // namespace hud
} // namespace strike
