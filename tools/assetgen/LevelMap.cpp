// Level thumbnails: a top-down map drawn from a level file's own geometry (north up), with
// shadows by height, material colours, the player's start arrow and the enemy spawn points.
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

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
    auto it = colours.find(material);
    return hexColor(it == colours.end() ? "#999999" : it->second);
}

struct Piece {
    float x, z, halfX, halfZ, yaw, top, bottom;
    bool ramp;
    Color colour;
};

Vec2 triple(const Json& j, std::string_view key, int a, int b) {
    auto v = nums(j, key, {0, 0, 0});
    if (v.size() != 3) throw std::runtime_error("'" + std::string(key) + "' needs three numbers");
    return {static_cast<float>(v[static_cast<std::size_t>(a)]),
            static_cast<float>(v[static_cast<std::size_t>(b)])};
}

std::vector<Piece> pieces(const Json& level) {
    std::vector<Piece> out;
    const Json* geometry = member(level, "geometry");
    if (!geometry) throw std::runtime_error("the level has no geometry");
    for (const Json& g : items(*geometry)) {
        Vec2 xz = triple(g, "center", 0, 2), size = triple(g, "size", 0, 2);
        float cy = triple(g, "center", 1, 1).x, sy = triple(g, "size", 1, 1).x;
        bool ramp = str(g, "kind", "box") == "ramp";
        float rise = static_cast<float>(num(g, "rise", 0.0));
        Color colour = materialColour(str(g, "material", "concrete"));
        if (has(g, "color")) {
            auto c = nums(g, "color", {});
            colour =
                rgba(static_cast<float>(c.at(0)), static_cast<float>(c.at(1)), static_cast<float>(c.at(2)));
        }
        float top = ramp ? cy + rise * 0.5f : cy + sy * 0.5f,
              bottom = ramp ? cy - rise * 0.5f : cy - sy * 0.5f;
        out.push_back({xz.x, xz.y, size.x * 0.5f, size.y * 0.5f,
                       static_cast<float>(num(g, "yaw", 0.0)) * kDeg, top, bottom, ramp, colour});
    }
    std::stable_sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.top < b.top; });
    return out;
}

// World (x, z) to canvas design units, fitted with a margin; north (+z) up.
struct MapView {
    float minX, maxZ, scale;
    Vec2 offset;
    Vec2 at(float x, float z) const { return offset + Vec2{(x - minX) * scale, (maxZ - z) * scale}; }
};

MapView fit(const std::vector<Piece>& all, Vec2 canvas, float margin) {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (const Piece& p : all) {
        float r = std::hypot(p.halfX, p.halfZ);
        float ex = p.yaw == 0.f ? p.halfX : r, ez = p.yaw == 0.f ? p.halfZ : r;
        minX = std::min(minX, p.x - ex), maxX = std::max(maxX, p.x + ex);
        minZ = std::min(minZ, p.z - ez), maxZ = std::max(maxZ, p.z + ez);
    }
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
    float shadow = std::min(0.05f, height * 0.006f);
    if (height > 0.05f && !overhead) c.fill(moved(footprint, {shadow, shadow}), rgba(0, 0, 0, 0.35f));
    float light = std::clamp(0.78f + height * 0.05f, 0.78f, 1.15f);
    Color top{std::min(1.f, p.colour.r * light), std::min(1.f, p.colour.g * light),
              std::min(1.f, p.colour.b * light), 1.f};
    if (p.ramp) {
        Vec2 up = rotated({0.f, -half.y}, p.yaw);
        c.fill(footprint, paint::linear(centre - up, mix(top, rgba(0, 0, 0), 0.25f), centre + up, top));
    } else {
        c.fill(footprint, top, overhead ? 0.55f : 1.f);
    }
    if (half.x > 0.004f && half.y > 0.004f)
        c.fill(outline(footprint, 0.004f), rgba(0, 0, 0, overhead ? 0.2f : 0.35f));
}

void drawMarkers(Canvas& c, const MapView& view, const Json& level) {
    if (const Json* spawners = member(level, "spawners")) {
        for (const Json& s : items(*spawners)) {
            Vec2 at = triple(s, "position", 0, 2);
            bool dog = str(s, "enemy", "") == "Dog";
            Vec2 q = view.at(at.x, at.y);
            c.fill(circle(q, 0.028f), rgba(0.1f, 0, 0, 0.8f));
            c.fill(circle(q, 0.02f), hexColor(dog ? "#ff9a1f" : "#e53935"));
        }
    }
    if (const Json* objectives = member(level, "objectives")) {
        for (const Json& o : items(*objectives)) {
            const char* key = has(o, "position") ? "position" : "center";
            if (!has(o, key)) continue;
            Vec2 at = triple(o, key, 0, 2);
            Vec2 q = view.at(at.x, at.y);
            c.fill(grow(star(q, 0.045f, 0.02f, 5, -90.f * kDeg), 0.008f), rgba(0, 0, 0, 0.7f));
            c.fill(star(q, 0.045f, 0.02f, 5, -90.f * kDeg), hexColor("#ffd54f"));
        }
    }
    if (const Json* start = member(level, "start")) {
        Vec2 at = triple(*start, "position", 0, 2);
        float yaw = triple(*start, "rotation", 1, 1).x * kDeg;
        // A dart pointing where the player looks: tip, two swept-back wings and a notch.
        Vec2 q = view.at(at.x, at.y), dir = rotated({0.f, -1.f}, yaw), side{-dir.y, dir.x};
        Shape arrow = polygon({q + dir * 0.055f, q - dir * 0.04f + side * 0.04f, q - dir * 0.015f,
                               q - dir * 0.04f - side * 0.04f});
        c.fill(grow(arrow, 0.01f), rgba(0, 0, 0, 0.8f));
        c.fill(arrow, hexColor("#4cff72"));
    }
}

} // namespace

Canvas levelMap(const Json& p, const PictureContext& ctx) {
    Canvas c(static_cast<int>(num(p, "width", 256)), static_cast<int>(num(p, "height", 160)));
    Json level = readJsonFile(ctx.assetsDir + "/" + str(p, "level", ""));
    std::vector<Piece> all = pieces(level);
    Vec2 s = c.size();
    float corner = static_cast<float>(num(p, "corner", 14)) / c.unit();
    Shape frame = box(s * 0.5f, s * 0.5f, corner);
    c.fill(frame, paint::linear({0, 0}, colorParam(p, "ground", "#3b4a3a"), {0, s.y},
                                colorParam(p, "ground_low", "#2a352a")));
    MapView view = fit(all, s, static_cast<float>(num(p, "margin", 0.06)));
    float groundTop = all.empty() ? 0.f : all.front().top;
    for (const Piece& piece : all)
        drawPiece(c, view, piece, groundTop);
    drawMarkers(c, view, level);
    // Keep the rounded frame: clear what spilled outside it, then edge it.
    c.erase([frame](Vec2 q) { return -frame(q); });
    c.fill(outline(grow(frame, -0.012f), 0.024f), rgba(1, 1, 1, 0.85f));
    return c;
}

} // namespace assetgen
