// Interface pictures: panels and buttons, joystick parts, currency, the crosshair, the headshot
// flash and the damage vignette; and the table of picture recipe kinds.
#include "Dsp.h"
#include "Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace assetgen {

using namespace shape;

namespace {

constexpr float kDeg = 3.14159265f / 180.f;

float fnum(const Json& p, std::string_view key, double fallback) {
    return static_cast<float>(num(p, key, fallback));
}

// `width` and `height` each win over `size`, which wins over the fallback: size 64 with width 128
// gives 128 by 64.
Canvas sized(const Json& p, int fallback) {
    int w = static_cast<int>(num(p, "width", num(p, "size", fallback)));
    int h = static_cast<int>(num(p, "height", num(p, "size", fallback)));
    return Canvas(w, h);
}

Shape dollarSign(Vec2 c, float h) {
    // Both arcs have radius `r` and centres `r` above and below `c`, so their circles touch at `c`
    // and the two bows join into an S. For h 0.24 the radius is 0.0504.
    float r = h * 0.21f, w = h * 0.13f;
    Vec2 top = c + Vec2{0.f, -r}, bottom = c + Vec2{0.f, r};
    return unite({arc(top, r, w, 90.f * kDeg, 330.f * kDeg), arc(bottom, r, w, -90.f * kDeg, 150.f * kDeg),
                  segment(c + Vec2{0.f, -h * 0.5f}, c + Vec2{0.f, h * 0.5f}, w * 0.75f)});
}

void cashNote(Canvas& c) {
    Vec2 s = c.size();
    Shape note = box(s * 0.5f, {s.x * 0.44f, s.y * 0.3f}, 0.05f, -8.f * kDeg);
    Shape back = box(s * 0.5f + Vec2{0.04f, 0.05f}, {s.x * 0.44f, s.y * 0.3f}, 0.05f, 4.f * kDeg);
    // Painted from back to front: the rear note, a slightly grown dark copy that remains visible
    // as a rim, then the front note over both.
    c.fill(back, paint::linear({0.f, 0.2f}, hexColor("#2e7d32"), {0.f, 0.8f}, hexColor("#1b5e20")));
    c.fill(grow(note, 0.012f), hexColor("#0d3b12"));
    c.fill(note, paint::linear({0.f, 0.2f}, hexColor("#7ccf6a"), {0.f, 0.8f}, hexColor("#3f9a3a")));
    c.fill(outline(grow(note, -0.05f), 0.018f), hexColor("#d8f5c8"));
    c.fill(circle(s * 0.5f, 0.17f), hexColor("#2f7d2b"));
    // Turned by the same -8 degrees about the same centre as the front note, so the sign sits
    // straight on it.
    c.fill(turned(dollarSign(s * 0.5f, 0.24f), s * 0.5f, -8.f * kDeg), hexColor("#e8ffe0"));
}

void goldBars(Canvas& c) {
    // Draws one bar around `at`: a front face that narrows upwards to 72 percent of `w`, and a
    // lighter band along its upper edge. For w 0.42 the face is 0.42 wide at the bottom and 0.3024
    // at the top, before growing.
    auto bar = [&](Vec2 at, float w) {
        Shape body = grow(polygon({at + Vec2{-w * 0.5f, 0.1f}, at + Vec2{w * 0.5f, 0.1f},
                                   at + Vec2{w * 0.36f, -0.08f}, at + Vec2{-w * 0.36f, -0.08f}}),
                          0.012f);
        Shape top = polygon({at + Vec2{-w * 0.36f, -0.08f}, at + Vec2{w * 0.36f, -0.08f},
                             at + Vec2{w * 0.3f, -0.02f}, at + Vec2{-w * 0.3f, -0.02f}});
        c.fill(grow(body, 0.014f), hexColor("#6b4a00"));
        c.fill(body, paint::linear(at + Vec2{0.f, -0.1f}, hexColor("#ffe27a"), at + Vec2{0.f, 0.1f},
                                   hexColor("#d19a00")));
        c.fill(top, hexColor("#fff3b8"), 1.f);
    };
    // The lower bars span 0.08 to 0.5 and 0.5 to 0.92, so they meet in the middle. The upper bar
    // comes last because its rim overlaps theirs.
    bar({0.29f, 0.66f}, 0.42f);
    bar({0.71f, 0.66f}, 0.42f);
    bar({0.5f, 0.44f}, 0.42f);
    c.fill(star({0.76f, 0.24f}, 0.09f, 0.028f, 4, 0.f), hexColor("#fffbe6"));
}

void coin(Canvas& c) {
    Vec2 m = c.size() * 0.5f;
    // The slightly larger dark disc stays visible as a rim 0.03 wide around the next one.
    c.fill(circle(m, 0.45f), hexColor("#8a5a00"));
    c.fill(circle(m, 0.42f),
           paint::linear({0.2f, 0.1f}, hexColor("#ffe680"), {0.8f, 0.9f}, hexColor("#d08f00")));
    c.fill(ring(m, 0.33f, 0.03f), hexColor("#b67800"));
    c.fill(star(m, 0.22f, 0.09f, 5, -90.f * kDeg), hexColor("#fff2b0"));
}

// Smooth seeded value noise in [0, 1], `cells` cells across.
struct ValueNoise {
    int cells;
    std::vector<float> grid;
    // Values sit on the cell corners, so n cells need n + 1 per side: 6 cells take 49 values.
    ValueNoise(Rng& rng, int n) : cells(n), grid(static_cast<std::size_t>((n + 1) * (n + 1))) {
        for (float& v : grid)
            v = rng.uniform();
    }
    float at(float x, float y) const {
        // Stopping short of 1 keeps the cell index at most `cells` - 1, so the `+ 1` neighbours
        // below stay in the grid: with 6 cells the largest x is 5.9994, which reads columns 5 and
        // 6.
        x = std::clamp(x, 0.f, 0.9999f) * static_cast<float>(cells);
        y = std::clamp(y, 0.f, 0.9999f) * static_cast<float>(cells);
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
        // Smoothstep flattens the blend at both ends of a cell, so no creases show along the grid
        // lines: 0.25 becomes 0.15625.
        fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
        auto g = [&](int gx, int gy) { return grid[static_cast<std::size_t>(gy * (cells + 1) + gx)]; };
        // Blends along x on the cell's upper and lower rows, then along y between the two results.
        float top = g(ix, iy) + (g(ix + 1, iy) - g(ix, iy)) * fx;
        float low = g(ix, iy + 1) + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * fx;
        return top + (low - top) * fy;
    }
};

} // namespace

// Kept outside the unnamed namespace because weapon() in Weapons.cpp calls it too.
Color colorParam(const Json& p, std::string_view key, const std::string& fallback) {
    return hexColor(str(p, key, fallback));
}

Canvas panel(const Json& p, const PictureContext&) {
    Canvas c = sized(p, 128);
    Vec2 s = c.size();
    // These sizes are given in pixels; dividing by the canvas unit turns them into the coordinates
    // that shapes use.
    float corner = fnum(p, "corner", 24) / c.unit(), border = fnum(p, "border", 0) / c.unit();
    float inset = fnum(p, "inset", 1) / c.unit();
    Shape body = box(s * 0.5f, s * 0.5f - Vec2{inset, inset}, corner);
    // Either end of the gradient falls back to `fill`, so a recipe with `fill` alone gets a flat
    // colour.
    Color top = colorParam(p, "top", str(p, "fill", "#ffffff")),
          bottom = colorParam(p, "bottom", str(p, "fill", "#ffffff"));
    // Painted before the body, which then hides all but the part that sticks out below.
    if (has(p, "shadow"))
        c.fill(moved(body, {0.f, fnum(p, "shadow", 3) / c.unit()}),
               colorParam(p, "shadow_color", "#00000066"));
    c.fill(body, paint::linear({0.f, 0.f}, top, {0.f, s.y}, bottom));
    if (has(p, "shine")) {
        // Shrinking by one and a half border widths keeps the shine clear of the border. The
        // gradient reaches zero alpha at 45 percent of the height, exactly where the shape is
        // clipped, so no edge shows there.
        Shape upper = intersect(grow(body, -border * 1.5f), rect(0.f, 0.f, s.x, s.y * 0.45f));
        c.fill(upper, paint::linear({0.f, 0.f}, colorParam(p, "shine", "#ffffff40"), {0.f, s.y * 0.45f},
                                    rgba(1, 1, 1, 0)));
    }
    // Following a contour half a border width inside the edge keeps the stroke from spilling past
    // the body.
    if (border > 0.f)
        c.fill(outline(grow(body, -border * 0.5f), border), colorParam(p, "border_color", "#ffffff"));
    return c;
}

Canvas badge(const Json& p, const PictureContext&) {
    Canvas c = sized(p, 90);
    Vec2 s = c.size(), m = s * 0.5f;
    std::string form = str(p, "shape", "circle");
    float inset = 1.5f / c.unit();
    // A pill is a box whose corner radius is half its height. An unknown form becomes a rounded
    // box with the `corner` radius.
    Shape back = form == "circle" ? circle(m, std::min(s.x, s.y) * 0.5f - inset)
                 : form == "pill" ? box(m, m - Vec2{inset, inset}, s.y * 0.5f)
                                  : box(m, m - Vec2{inset, inset}, fnum(p, "corner", 14) / c.unit());
    Color top = colorParam(p, "top", str(p, "fill", "#555555")),
          bottom = colorParam(p, "bottom", str(p, "fill", "#555555"));
    c.fill(back, paint::linear({0.f, 0.f}, top, {0.f, s.y}, bottom));
    // Unlike a panel, a badge has a border unless the recipe sets it to 0.
    float border = fnum(p, "border", 3) / c.unit();
    if (border > 0.f)
        c.fill(outline(grow(back, -border * 0.5f), border), colorParam(p, "border_color", "#ffffffcc"));
    // The glyph is drawn in a unit square that is scaled to `side` and centred: on a 1 by 1 canvas
    // the default side is 0.78 and the origin lies at 0.11, 0.11.
    float side = std::min(s.x, s.y) * fnum(p, "glyph_scale", 0.78);
    Vec2 origin = m - Vec2{side, side} * 0.5f;
    Shape g = glyph(str(p, "glyph", ""));
    // Points are mapped into the unit square and the distance is scaled back by `side`, as
    // fitted() in Weapons.cpp does for guns.
    c.fill([=](Vec2 q) { return g((q - origin) * (1.f / side)) * side; }, colorParam(p, "color", "#ffffff"));
    return c;
}

Canvas joystick(const Json& p, const PictureContext&) {
    Canvas c = sized(p, 256);
    Vec2 m = c.size() * 0.5f;
    // Any `part` other than "knob" draws the base.
    if (str(p, "part", "base") == "knob") {
        c.fill(circle(m, 0.46f),
               paint::radial(m - Vec2{0.1f, 0.12f}, 0.6f, rgba(1, 1, 1, 0.95f), rgba(1, 1, 1, 0.6f)));
        c.fill(ring(m, 0.44f, 0.03f), rgba(1, 1, 1, 1));
        c.fill(ring(m, 0.28f, 0.02f), rgba(1, 1, 1, 0.5f));
        return c;
    }
    c.fill(circle(m, 0.47f), paint::radial(m, 0.47f, rgba(1, 1, 1, 0.08f), rgba(1, 1, 1, 0.28f)));
    c.fill(ring(m, 0.46f, 0.025f), rgba(1, 1, 1, 0.85f));
    c.fill(ring(m, 0.2f, 0.012f), rgba(1, 1, 1, 0.35f));
    for (int k = 0; k < 4; ++k) {
        // One angle both places the arrow head and gives its direction. As y grows downwards, the
        // order is right, down, left, up.
        float a = static_cast<float>(k) * 90.f * kDeg;
        Vec2 d{std::cos(a), std::sin(a)};
        c.fill(grow(arrowHead(m + d * 0.41f, a, 0.08f), 0.006f), rgba(1, 1, 1, 0.8f));
    }
    return c;
}

Canvas currency(const Json& p, const PictureContext&) {
    Canvas c = sized(p, 128);
    std::string type = str(p, "type", "cash");
    if (type == "cash")
        cashNote(c);
    else if (type == "gold")
        goldBars(c);
    else if (type == "coin")
        coin(c);
    else
        throw std::runtime_error("unknown currency type '" + type + "'");
    return c;
}

Canvas crosshair(const Json& p, const PictureContext&) {
    Canvas c = sized(p, 64);
    Vec2 m = c.size() * 0.5f;
    // These are fractions in shape coordinates, not pixels as in panel(): by default each tick
    // runs from 0.12 to 0.38 from the centre.
    float gap = fnum(p, "gap", 0.12), len = fnum(p, "length", 0.26), w = fnum(p, "thickness", 0.06);
    std::vector<Shape> ticks;
    for (int k = 0; k < 4; ++k) {
        Vec2 d = rotated({1.f, 0.f}, static_cast<float>(k) * 90.f * kDeg);
        ticks.push_back(segment(m + d * gap, m + d * (gap + len), w));
    }
    if (flag(p, "dot", true)) ticks.push_back(circle(m, w * 0.6f));
    // Merging first gives a single contour to grow, so the translucent outline is blended once
    // even where ticks and dot overlap.
    Shape all = unite(ticks);
    c.fill(grow(all, fnum(p, "outline", 0.03)), colorParam(p, "outline_color", "#00000099"));
    c.fill(all, colorParam(p, "color", "#ffffff"));
    return c;
}

Canvas burst(const Json& p, const PictureContext& ctx) {
    Canvas c = sized(p, 256);
    Vec2 m = c.size() * 0.5f;
    // The spikes depend on the seed and on the order of the draws below; adding or moving a draw
    // changes existing pictures.
    Rng rng(ctx.seed);
    Color inner = colorParam(p, "inner", "#ffffff"), outer = colorParam(p, "outer", "#ffffff00");
    c.fill(circle(m, 0.5f), paint::radial(m, 0.5f, mix(inner, outer, 0.55f), outer));
    int spikes = static_cast<int>(num(p, "spikes", 12));
    std::vector<Vec2> v;
    for (int k = 0; k < spikes * 2; ++k) {
        // Twelve spikes give 24 points 0.262 radians apart. The jitter can bring neighbours at
        // most 0.16 closer, so they keep their order around the centre; from 20 spikes on the step
        // is smaller than that and neighbours may swap.
        float a = static_cast<float>(k) * 3.14159265f / static_cast<float>(spikes) + rng.range(-0.08f, 0.08f);
        // Even points are the tips and odd ones the notches between them.
        float r = k % 2 == 0 ? rng.range(0.36f, 0.48f) : rng.range(0.1f, 0.15f);
        v.push_back(m + Vec2{std::cos(a), std::sin(a)} * r);
    }
    c.fill(polygon(v), paint::radial(m, 0.46f, inner, outer));
    c.fill(circle(m, 0.12f), paint::radial(m, 0.12f, inner, mix(inner, outer, 0.3f)));
    return c;
}

Canvas vignette(const Json& p, const PictureContext& ctx) {
    Canvas c = sized(p, 256);
    Rng rng(ctx.seed);
    // Both grids draw from the same generator, coarse first, so swapping them changes the pattern.
    ValueNoise coarse(rng, 6), fine(rng, 17);
    Color colour = colorParam(p, "color", "#8a0303");
    float inner = fnum(p, "inner", 0.62), strength = fnum(p, "strength", 0.9);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Samples the pixel's centre in 0 to 1 along each axis, so the frame stretches with a
            // canvas that is not square.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(c.width());
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(c.height());
            // A rounded-square distance: 1 at the middle of each edge, a little more in the corners.
            float du = std::pow(std::abs(u - 0.5f) * 2.f, 4.f), dv = std::pow(std::abs(v - 0.5f) * 2.f, 4.f);
            float d = std::pow(du + dv, 0.25f);
            // The weights add up to 1, which keeps the blend in the noise's own range.
            float blot = 0.65f * coarse.at(u, v) + 0.35f * fine.at(u, v);
            // Rises from 0 at distance `inner` to 1 at the edge, with the noise shifting the
            // border by up to 0.175 either way. With inner 0.62 and a neutral blot of 0.5, a
            // distance of 0.81 gives 0.19 / 0.38 = 0.5. `inner` must stay below 1, or the divisor
            // is no longer positive.
            float edge = std::clamp((d - inner + (blot - 0.5f) * 0.35f) / (1.f - inner), 0.f, 1.f);
            Color px =
                mix(colour, rgba(colour.r * 0.45f, colour.g * 0.2f, colour.b * 0.2f, 1.f), edge * blot);
            // Replaces the mixed alpha with a smoothstep of `edge`, so the fade has no visible
            // start or end: 0.5 gives half of `strength`.
            px.a = strength * edge * edge * (3.f - 2.f * edge);
            c.blend(x, y, px);
        }
    }
    return c;
}

// Returns nullptr for an unknown kind, so the caller has to test the result before calling it.
PictureRecipe findPictureRecipe(std::string_view kind) {
    // The array size is written out, so adding a recipe means raising it too; a surplus row does
    // not compile.
    static constexpr std::array<std::pair<std::string_view, PictureRecipe>, 10> kRecipes = {{
        {"badge", badge},
        {"icon", icon},
        {"weapon", weapon},
        {"level_map", levelMap},
        {"panel", panel},
        {"joystick", joystick},
        {"currency", currency},
        {"crosshair", crosshair},
        {"burst", burst},
        {"vignette", vignette},
    }};
    for (const auto& [name, recipe] : kRecipes) {
        if (name == kind) return recipe;
    }
    return nullptr;
}

} // namespace assetgen
