// Level thumbnails: a top-down map drawn from a level file's geometry (north up), with shadows by
// height, material colours, the player's start arrow, the enemy spawn points and the objectives.
#include "Pictures.h"

#include "scenes/content/ContentError.h"
#include "scenes/content/FileErrors.h"
#include "scenes/content/JsonTextParser.h"
#include "scenes/content/LevelReader.h"
#include "scenes/content/LevelRecord.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assetgen {

using namespace shape;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;

Color materialColour(const std::string& material) {
    static const std::map<std::string, std::string> colours = {
        {"concrete", "#a3a39c"}, {"asphalt", "#45494d"}, {"brick", "#a4553c"}, {"plaster", "#d9cfbd"},
        {"metal", "#7f8c96"},    {"rust", "#8e5530"},    {"wood", "#8d6b43"},  {"crate", "#b88c4f"},
        {"sand", "#d6bf76"},     {"dirt", "#8c7450"},    {"grass", "#5d9440"}, {"glass", "#a6d8ea"},
    };
    // An unlisted material is drawn in neutral grey and stops nothing.
    auto it = colours.find(material);
    return hexColor(it == colours.end() ? "#999999" : it->second);
}

// A level box or ramp reduced to what the map needs: centre and half extents on the ground in
// world units, yaw in radians, and the heights of its top and bottom.
struct Piece {
    float x, z, halfX, halfZ, yaw, top, bottom;
    bool ramp;
    Color colour;
};

// The level file read by the game's own reader: what the map shows is what the game loads. Any
// problem the reader reports stops the generator with the file and field named.
strike::LevelRecord readLevelFile(const std::string& assetsDir, const std::string& relative) {
    std::ifstream in(assetsDir + "/" + relative, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + assetsDir + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<strike::ContentError> errors;
    strike::FileErrors fileErrors(relative, errors);
    strike::ParsedLevel parsed;
    if (std::optional<nlohmann::json> document = strike::JsonTextParser::parse(text.str(), fileErrors))
        parsed = strike::readLevel(fileErrors, *document);
    if (!errors.empty()) {
        // With three errors the message shows the first and ends in " (and 2 more)".
        std::string more = errors.size() > 1 ? " (and " + std::to_string(errors.size() - 1) + " more)" : "";
        throw std::runtime_error(errors.front().toString() + more);
    }
    // The level is a member of a local, so without the move the return would copy it.
    return std::move(parsed.level);
}

std::vector<Piece> pieces(const strike::LevelRecord& level) {
    std::vector<Piece> out;
    // fit needs at least one piece: with none its extents would stay inverted and the scale would
    // come out negative.
    if (level.geometry.empty()) throw std::runtime_error("the level has no geometry");
    for (const strike::GeometryRecord& g : level.geometry) {
        const bool ramp = g.kind == strike::GeometryRecord::Kind::Ramp;
        // A colour set on the piece itself wins over the one its material gives.
        const Color colour = g.color ? rgba(g.color->x, g.color->y, g.color->z) : materialColour(g.material);
        const float cy = g.center.y, sy = g.size.y;
        // A ramp spans its rise around the centre, whatever its size.y: centre 1 and rise 2 give a
        // bottom of 0 and a top of 2.
        const float top = ramp ? cy + g.rise * 0.5f : cy + sy * 0.5f,
                    bottom = ramp ? cy - g.rise * 0.5f : cy - sy * 0.5f;
        out.push_back({g.center.x, g.center.z, g.size.x * 0.5f, g.size.z * 0.5f, g.yaw * kDeg, top, bottom,
                       ramp, colour});
    }
    // Lowest top first, so higher pieces paint over lower ones; equal tops keep the file's order.
    // levelMap also relies on this order to take the ground height from the first piece.
    std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    return out;
}

// World (x, z) to canvas design units, fitted with a margin; north (+z) up.
struct MapView {
    // minX and maxZ are the world corner that lands at `offset`. Canvas y grows downwards, so z is
    // flipped: with minX -10, maxZ 20 and scale 0.02, world (0, 10) lands at offset + (0.2, 0.2).
    float minX, maxZ, scale;
    Vec2 offset;
    Vec2 at(float x, float z) const { return offset + Vec2{(x - minX) * scale, (maxZ - z) * scale}; }
};

MapView fit(const std::vector<Piece>& all, Vec2 canvas, float margin) {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Piece& p : all) {
        // A turned piece is bounded by the circle through its corners, which covers it at every
        // yaw but may leave spare room: half extents 3 and 4 count as 5 both ways.
        float r = std::hypot(p.halfX, p.halfZ);
        float ex = p.yaw == 0.f ? p.halfX : r, ez = p.yaw == 0.f ? p.halfZ : r;
        minX = std::min(minX, p.x - ex), maxX = std::max(maxX, p.x + ex);
        minZ = std::min(minZ, p.z - ez), maxZ = std::max(maxZ, p.z + ez);
    }
    // One scale for both axes keeps the proportions, and the tighter axis sets it. For a 1.6 by 1
    // canvas, margin 0.06 and a 40 by 20 level, the choices are 1.48 / 40 = 0.037 and 0.88 / 20 =
    // 0.044, so 0.037 is used and the spare height is split above and below.
    float scale = std::min((canvas.x - 2 * margin) / (maxX - minX), (canvas.y - 2 * margin) / (maxZ - minZ));
    Vec2 used{(maxX - minX) * scale, (maxZ - minZ) * scale};
    return {minX, maxZ, scale, (canvas - used) * 0.5f};
}

void drawPiece(Canvas& c, const MapView& view, const Piece& p, float groundTop) {
    Vec2 centre = view.at(p.x, p.z);
    Vec2 half{p.halfX * view.scale, p.halfZ * view.scale};
    Shape footprint = box(centre, half, 0.f, p.yaw);
    float height = std::max(0.f, p.top - groundTop);
    bool overhead = p.bottom - groundTop > 2.f; // roofs and bridges: the floor below shows through
    // The shadow's offset stands for height: 5 units give 0.03, and it stops growing at 0.05, a
    // little above 8 units.
    float shadow = std::min(0.05f, height * 0.006f);
    if (height > 0.05f && !overhead) c.fill(moved(footprint, {shadow, shadow}), rgba(0, 0, 0, 0.35f));
    // Higher tops are brighter: 0.78 at ground level, 1.0 at a height of 4.4, and no more than
    // 1.15. Each channel is capped at 1 below so pale materials do not overflow.
    float light = std::clamp(0.78f + height * 0.05f, 0.78f, 1.15f);
    Color top{std::min(1.f, p.colour.r * light), std::min(1.f, p.colour.g * light),
              std::min(1.f, p.colour.b * light), 1.f};
    if (p.ramp) {
        // The ramp's high end is its local -y side, up the map at yaw 0. The gradient runs from a
        // darkened low end to the full top colour there.
        Vec2 up = rotated({0.f, -half.y}, p.yaw);
        c.fill(footprint, paint::linear(centre - up, mix(top, rgba(0, 0, 0), 0.25f), centre + up, top));
    } else {
        c.fill(footprint, top, overhead ? 0.55f : 1.f);
    }
    // Slivers get no edge line, since it would cover most of their fill.
    if (half.x > 0.004f && half.y > 0.004f)
        c.fill(outline(footprint, 0.004f), rgba(0, 0, 0, overhead ? 0.2f : 0.35f));
}

void drawMarkers(Canvas& c, const MapView& view, const strike::LevelRecord& level) {
    for (const strike::SpawnerRecord& s : level.levelEnemies.spawners) {
        const bool dog = s.enemy == "Dog";
        Vec2 q = view.at(s.position.x, s.position.z);
        // The larger dark disc goes first and is left showing as a rim around the coloured one.
        c.fill(circle(q, 0.028f), rgba(0.1f, 0, 0, 0.8f));
        c.fill(circle(q, 0.02f), hexColor(dog ? "#ff9a1f" : "#e53935"));
    }
    for (const strike::ObjectiveRecord& o : level.objectives) {
        Vec2 q = view.at(o.position.x, o.position.z);
        c.fill(grow(star(q, 0.045f, 0.02f, 5, -90.f * kDeg), 0.008f), rgba(0, 0, 0, 0.7f));
        c.fill(star(q, 0.045f, 0.02f, 5, -90.f * kDeg), hexColor("#ffd54f"));
    }
    // At 0 degrees `dir` is (0, -1), up the map and so towards +z; at 90 it is (1, 0). Positive
    // yaw therefore turns clockwise on the map.
    const float yaw = level.startRotation.y * kDeg;
    // A dart pointing where the player looks: tip, two swept-back wings and a notch.
    Vec2 q = view.at(level.startPosition.x, level.startPosition.z), dir = rotated({0.f, -1.f}, yaw),
         side{-dir.y, dir.x};
    Shape arrow = polygon(
        {q + dir * 0.055f, q - dir * 0.04f + side * 0.04f, q - dir * 0.015f, q - dir * 0.04f - side * 0.04f});
    c.fill(grow(arrow, 0.01f), rgba(0, 0, 0, 0.8f));
    c.fill(arrow, hexColor("#4cff72"));
}

} // namespace

Canvas levelMap(const Json& p, const PictureContext& ctx) {
    Canvas c(static_cast<int>(num(p, "width", 256)), static_cast<int>(num(p, "height", 160)));
    const strike::LevelRecord level = readLevelFile(ctx.assetsDir, str(p, "level", ""));
    std::vector<Piece> all = pieces(level);
    Vec2 s = c.size();
    // The corner is given in pixels and turned into design units: 14 on the default 256 by 160
    // canvas is 14 / 160 = 0.0875. The margin below is already in design units.
    float corner = static_cast<float>(num(p, "corner", 14)) / c.unit();
    Shape frame = box(s * 0.5f, s * 0.5f, corner);
    c.fill(frame, paint::linear({0, 0}, colorParam(p, "ground", "#3b4a3a"), {0, s.y},
                                colorParam(p, "ground_low", "#2a352a")));
    MapView view = fit(all, s, static_cast<float>(num(p, "margin", 0.06)));
    // The lowest top counts as ground level, and shadows, brightness and the overhead test measure
    // from it.
    float groundTop = all.empty() ? 0.f : all.front().top;
    for (const Piece& piece : all)
        drawPiece(c, view, piece, groundTop);
    drawMarkers(c, view, level);
    // Keep the rounded frame: clear what spilled outside it, then edge it.
    c.erase([frame](Vec2 q) { return -frame(q); });
    // The line is centred 0.012 inside the frame and is 0.024 wide, so its outer side falls
    // exactly on the frame's edge.
    c.fill(outline(grow(frame, -0.012f), 0.024f), rgba(1, 1, 1, 0.85f));
    return c;
}

} // namespace assetgen
