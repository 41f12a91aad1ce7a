#pragma once
// Picture recipes: each turns one manifest entry's parameters into a canvas. Icons are white on
// transparent so the game can tint them; the other pictures carry their own colours.

#include "JsonFields.h"
#include "Raster.h"

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct PictureContext {
    std::string assetsDir; // where level files are read from
    unsigned long long seed = 1;
};

using PictureRecipe = Canvas (*)(const Json& p, const PictureContext& ctx);

Canvas icon(const Json& p, const PictureContext& ctx);     // HUD and menu glyphs (Icons.cpp)
Canvas weapon(const Json& p, const PictureContext& ctx);   // gun silhouettes from parts (Weapons.cpp)
Canvas levelMap(const Json& p, const PictureContext& ctx); // top-down map of a level file (LevelMap.cpp)
Canvas panel(const Json& p, const PictureContext& ctx);    // rounded panels and buttons (Widgets.cpp)
Canvas badge(const Json& p,
             const PictureContext& ctx); // a glyph on a coloured circle or pill (switch states)
Canvas joystick(const Json& p, const PictureContext& ctx); // joystick base or knob
Canvas currency(const Json& p, const PictureContext& ctx); // cash note, gold bars, coins
Canvas crosshair(const Json& p, const PictureContext& ctx);
Canvas burst(const Json& p, const PictureContext& ctx);    // radial flash (headshot, muzzle)
Canvas vignette(const Json& p, const PictureContext& ctx); // blood and damage screen edge

PictureRecipe findPictureRecipe(std::string_view kind);

// The names of every glyph the icon recipe draws.
std::vector<std::string> glyphNames();
// One glyph in the unit square (0..1 both ways), or throws for an unknown name.
Shape glyph(const std::string& name);

// Shared helpers.
Color colorParam(const Json& p, std::string_view key, const std::string& fallback);
// A triangle arrow head with its tip at `tip`, pointing along `radians`.
Shape arrowHead(Vec2 tip, float radians, float size);
// A star with `points` spikes.
Shape star(Vec2 centre, float outer, float inner, int points, float radians);

} // namespace assetgen
