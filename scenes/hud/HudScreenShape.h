#pragma once
// HudScreenShape: the screen shapes the HUD is made for, from a 4:3 tablet (1024x768) to a 21:9
// phone (2520x1080), and the canvas each gives the HUD. The HUD's canvas matches the 1280x720
// reference half by width and half by height, so its area in units is the same on every screen
// and only the shape counts: 4:3 gives about 1109 x 831 units, 16:9 1280 x 720, 21:9 1466 x 629.
// A saved layout must hold on all of them, since the player's phone may not be the only screen
// it meets (a tablet, a new phone, a window).

#include <glm/vec2.hpp>

#include <string_view>
#include <vector>

namespace strike {

struct HudScreenShape {
    std::string_view name; // as players know it: "4:3", "21:9"
    float aspect = 1.f;    // width / height

    // From the narrowest to the widest; the first and the last bound the range a layout must fit.
    static const std::vector<HudScreenShape>& supported();
    // The HUD canvas, in units, on a screen of `aspect` (width / height, positive).
    static glm::vec2 canvasFor(float aspect);
};

} // namespace strike
