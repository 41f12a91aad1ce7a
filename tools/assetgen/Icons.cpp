// HUD and menu glyphs, drawn from shapes in the unit square; the icon recipe paints one white on
// a transparent canvas.
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace assetgen {

using namespace shape;

namespace {

// Degrees to radians; the shape helpers take radians. Since y grows downwards here, positive
// angles turn clockwise on screen.
constexpr float kDeg = 3.14159265f / 180.f;
constexpr float kLine = 0.075f; // stroke width of line glyphs

// A cartridge standing on the centre of its flat end at base, pointing up when radians is 0. The
// casing takes 55% of len and the nose the remaining 45%, so the tip lies exactly len from base.
Shape bullet(Vec2 base, float radians, float len, float width) {
    Vec2 dir = rotated({0.f, -1.f}, radians), side = rotated({1.f, 0.f}, radians);
    float half = width * 0.5f;
    Vec2 shoulder = base + dir * (len * 0.55f);
    std::vector<Vec2> nose;
    for (int k = 0; k <= 8; ++k) {
        float a = static_cast<float>(k) / 8.f * 3.14159265f;
        // The float value of pi lies slightly above pi, so the last sine comes out just below
        // zero; the clamp keeps the square root below from giving NaN.
        float x = std::cos(a) * half, y = std::max(0.f, std::sin(a));
        // The bracket pulls the lower part of the arc down and leaves the top alone, which makes
        // the nose more pointed than a half ellipse: y = 0.5 gives a factor of about 0.81, y = 1
        // gives 1.
        nose.push_back(shoulder + side * x + dir * (y * len * 0.45f * (0.35f + 0.65f * std::sqrt(y))));
    }
    Shape casing = box(base + dir * (len * 0.275f), {half, len * 0.275f}, 0.f, radians);
    // Wider than the casing, so the cut runs clean through both sides just below the shoulder.
    Shape groove = box(base + dir * (len * 0.5f), {half * 1.2f, 0.012f}, 0.f, radians);
    Shape rim = box(base + dir * 0.02f, {half * 1.12f, 0.025f}, 0.005f, radians);
    // The rim joins after the cut, so the groove cannot bite into it.
    return unite(subtract(unite(casing, polygon(nose)), groove), rim);
}

// A ring with four ticks across it, each reaching twice as far outwards as inwards: r = 0.3 and
// ticks = 0.1 run from 0.25 to 0.4 from the centre.
Shape reticle(float r, float ticks) {
    Vec2 c{0.5f, 0.5f};
    std::vector<Shape> parts{ring(c, r, kLine * 0.8f)};
    for (int k = 0; k < 4; ++k) {
        Vec2 d = rotated({1.f, 0.f}, static_cast<float>(k) * 90.f * kDeg);
        parts.push_back(segment(c + d * (r - ticks * 0.5f), c + d * (r + ticks), kLine * 0.8f));
    }
    return unite(parts);
}

Shape letterA(Vec2 c, float h) {
    Vec2 top = c + Vec2{0.f, -h * 0.5f}, left = c + Vec2{-h * 0.38f, h * 0.5f},
         right = c + Vec2{h * 0.38f, h * 0.5f};
    // The crossbar sits 0.16h below the middle, where the legs are about 0.25h from the axis. Its
    // ends at 0.2h therefore land inside the leg strokes, which are 0.2h wide.
    return unite(polyline({left, top, right}, h * 0.2f),
                 segment(c + Vec2{-h * 0.2f, h * 0.16f}, c + Vec2{h * 0.2f, h * 0.16f}, h * 0.16f));
}

// Strikes a glyph through. A slash widened by 0.05 on each side is cut out first, because in a
// single colour the stroke would otherwise melt into the shape beneath it.
Shape slashed(Shape base) {
    Shape slash = segment({0.2f, 0.2f}, {0.8f, 0.8f}, kLine);
    return unite(subtract(base, grow(slash, 0.05f)), slash);
}

Shape speaker() {
    // The box runs to x = 0.3 and the cone starts at 0.28, so the overlap hides the seam.
    return unite(rect(0.14f, 0.38f, 0.3f, 0.62f, 0.02f),
                 polygon({{0.28f, 0.38f}, {0.48f, 0.2f}, {0.48f, 0.8f}, {0.28f, 0.62f}}));
}

// The feet end at y = 0.78 and the ground bar starts at 0.86; with half a stroke taken off, a gap
// of about 0.04 remains and shows the figure in the air.
Shape figureJump() {
    float w = 0.085f;
    return unite({circle({0.5f, 0.17f}, 0.085f), segment({0.5f, 0.3f}, {0.5f, 0.54f}, w * 1.3f),
                  polyline({{0.3f, 0.16f}, {0.36f, 0.3f}, {0.5f, 0.34f}, {0.64f, 0.3f}, {0.7f, 0.16f}}, w),
                  polyline({{0.5f, 0.54f}, {0.36f, 0.64f}, {0.42f, 0.78f}}, w),
                  polyline({{0.5f, 0.54f}, {0.64f, 0.62f}, {0.62f, 0.78f}}, w),
                  rect(0.22f, 0.86f, 0.78f, 0.92f, 0.03f)});
}

// Here the feet at y = 0.83 plus half a stroke come to 0.875, almost touching the ground bar at
// 0.88, in contrast to figureJump.
Shape figureCrouch() {
    float w = 0.09f;
    return unite({circle({0.56f, 0.3f}, 0.085f), segment({0.52f, 0.43f}, {0.42f, 0.62f}, w * 1.3f),
                  polyline({{0.5f, 0.47f}, {0.64f, 0.55f}, {0.76f, 0.5f}}, w),
                  polyline({{0.42f, 0.62f}, {0.64f, 0.66f}, {0.6f, 0.83f}}, w),
                  polyline({{0.42f, 0.62f}, {0.34f, 0.83f}, {0.26f, 0.83f}}, w),
                  rect(0.18f, 0.88f, 0.82f, 0.94f, 0.03f)});
}

Shape grenadeGlyph() {
    Shape body = ellipse({0.5f, 0.62f}, {0.22f, 0.25f});
    std::vector<Shape> grooves{rect(0.26f, 0.6f, 0.74f, 0.625f)};
    for (float x : {0.43f, 0.57f})
        grooves.push_back(rect(x - 0.012f, 0.4f, x + 0.012f, 0.9f));
    // The grooves are cut before the other parts are joined, so the top, spoon and pin stay whole.
    body = subtract(body, unite(grooves));
    Shape top = rect(0.42f, 0.25f, 0.58f, 0.38f, 0.02f);
    Shape spoon = polygon({{0.56f, 0.25f}, {0.66f, 0.27f}, {0.76f, 0.52f}, {0.71f, 0.54f}, {0.6f, 0.33f}});
    Shape pin = ring({0.34f, 0.26f}, 0.07f, 0.035f);
    return unite({body, top, spoon, pin, segment({0.4f, 0.28f}, {0.42f, 0.29f}, 0.03f)});
}

Shape flashGlyph() {
    // The two bands stick out past the can and cut it from edge to edge, while the two upright
    // slots stay inside it.
    Shape can =
        subtract(rect(0.37f, 0.4f, 0.63f, 0.88f, 0.04f),
                 unite({rect(0.34f, 0.5f, 0.66f, 0.53f), rect(0.34f, 0.74f, 0.66f, 0.77f),
                        rect(0.42f, 0.58f, 0.46f, 0.69f, 0.02f), rect(0.54f, 0.58f, 0.58f, 0.69f, 0.02f)}));
    std::vector<Shape> parts{can, rect(0.42f, 0.32f, 0.58f, 0.41f, 0.015f)};
    for (int k = 0; k < 5; ++k) {
        // Five rays at -160, -125, -90, -55 and -20 degrees; the middle one points straight up and
        // the others mirror each other around it.
        float a = (-160.f + 35.f * static_cast<float>(k)) * kDeg;
        Vec2 d{std::cos(a), std::sin(a)};
        parts.push_back(segment(Vec2{0.5f, 0.3f} + d * 0.12f, Vec2{0.5f, 0.3f} + d * 0.22f, 0.05f));
    }
    return unite(parts);
}

Shape bombGlyph() {
    Shape body = circle({0.45f, 0.6f}, 0.27f);
    Shape neck = box({0.62f, 0.37f}, {0.08f, 0.06f}, 0.015f, -45.f * kDeg);
    Shape fuse = polyline({{0.66f, 0.32f}, {0.7f, 0.24f}, {0.76f, 0.2f}}, 0.035f);
    // With y down, 200 to 250 degrees is the upper left. Radius 0.18 keeps the highlight inside
    // the body, whose radius is 0.27.
    Shape shine = arc({0.45f, 0.6f}, 0.18f, 0.04f, 200.f * kDeg, 250.f * kDeg);
    return subtract(unite({body, neck, fuse, star({0.8f, 0.16f}, 0.09f, 0.035f, 8, 0.f)}), shine);
}

Shape hintGlyph() {
    Shape bulb = unite(circle({0.5f, 0.4f}, 0.22f),
                       polygon({{0.36f, 0.52f}, {0.64f, 0.52f}, {0.6f, 0.68f}, {0.4f, 0.68f}}));
    Shape shine = arc({0.5f, 0.4f}, 0.14f, 0.035f, 200.f * kDeg, 260.f * kDeg);
    // The highlight is cut from the bulb alone; the three bars below are separated from it and
    // from each other by small gaps.
    return unite({subtract(bulb, shine), rect(0.4f, 0.71f, 0.6f, 0.75f, 0.015f),
                  rect(0.41f, 0.78f, 0.59f, 0.82f, 0.015f), rect(0.45f, 0.84f, 0.55f, 0.88f, 0.02f)});
}

// Two arcs of 125 degrees, half a turn apart, leave two gaps of 55 degrees for the arrowheads.
Shape reloadGlyph() {
    Vec2 c{0.5f, 0.5f};
    float r = 0.28f;
    std::vector<Shape> parts;
    for (float start : {-160.f, 20.f}) {
        float a0 = start * kDeg, a1 = (start + 125.f) * kDeg;
        parts.push_back(arc(c, r, kLine, a0, a1));
        Vec2 end = c + Vec2{std::cos(a1), std::sin(a1)} * r;
        // The added vector is the direction of travel at the arc's end. The tip goes 0.08 past
        // that end, and as the head is 0.2 long its back overlaps the stroke by about 0.12. A
        // quarter turn added to a1 aims the head along the same direction.
        parts.push_back(arrowHead(end + Vec2{-std::sin(a1), std::cos(a1)} * 0.08f, a1 + 90.f * kDeg, 0.2f));
    }
    return unite(parts);
}

Shape retryGlyph() {
    Vec2 c{0.5f, 0.52f};
    float r = 0.28f, a1 = 300.f * kDeg; // a ring open at the upper right, ending in an arrow
    Vec2 end = c + Vec2{std::cos(a1), std::sin(a1)} * r;
    return unite(arc(c, r, kLine, 0.f, a1),
                 arrowHead(end + Vec2{-std::sin(a1), std::cos(a1)} * 0.08f, a1 + 90.f * kDeg, 0.2f));
}

Shape gearGlyph() {
    Vec2 c{0.5f, 0.5f};
    std::vector<Shape> teeth{circle(c, 0.26f)};
    for (int k = 0; k < 8; ++k) {
        float a = static_cast<float>(k) * 45.f * kDeg;
        // A tooth spans radii 0.23 to 0.37, so its root is buried in the disc of radius 0.26 and
        // no gap shows between them.
        teeth.push_back(box(c + Vec2{std::cos(a), std::sin(a)} * 0.3f, {0.07f, 0.055f}, 0.015f, a));
    }
    // The hole is cut last, from the joined disc and teeth.
    return subtract(unite(teeth), circle(c, 0.11f));
}

Shape lockGlyph() {
    Shape body = subtract(rect(0.26f, 0.45f, 0.74f, 0.86f, 0.05f),
                          unite(circle({0.5f, 0.6f}, 0.055f),
                                polygon({{0.47f, 0.62f}, {0.53f, 0.62f}, {0.55f, 0.76f}, {0.45f, 0.76f}})));
    // 180 to 360 degrees is the upper half of the circle. The legs stand at 0.5 plus and minus the
    // arc's radius of 0.15, are as wide as its stroke, and run 0.02 into the body, so the three
    // pieces read as one bar.
    Shape shackle = unite({arc({0.5f, 0.35f}, 0.15f, kLine * 1.1f, 180.f * kDeg, 360.f * kDeg),
                           rect(0.35f - kLine * 0.55f, 0.35f, 0.35f + kLine * 0.55f, 0.47f),
                           rect(0.65f - kLine * 0.55f, 0.35f, 0.65f + kLine * 0.55f, 0.47f)});
    return unite(body, shackle);
}

Shape skullGlyph() {
    Shape head = unite({circle({0.5f, 0.42f}, 0.27f), rect(0.36f, 0.5f, 0.64f, 0.82f, 0.05f)});
    Shape eyes = unite(circle({0.39f, 0.46f}, 0.075f), circle({0.61f, 0.46f}, 0.075f));
    Shape nose = polygon({{0.5f, 0.55f}, {0.535f, 0.63f}, {0.465f, 0.63f}});
    // The tooth slots run past the jaw's lower edge at 0.82 and so open downwards; the flat strip
    // above them separates the jaw from the head.
    Shape teeth = unite({rect(0.445f, 0.7f, 0.465f, 0.84f), rect(0.535f, 0.7f, 0.555f, 0.84f),
                         rect(0.36f, 0.68f, 0.64f, 0.7f)});
    return subtract(head, unite({eyes, nose, teeth}));
}

Shape stopwatchGlyph() {
    Vec2 c{0.5f, 0.56f};
    // The stem from y = 0.18 to 0.3 overlaps both the button above and the ring below, tying them
    // together.
    return unite({ring(c, 0.28f, kLine), rect(0.44f, 0.14f, 0.56f, 0.2f, 0.02f),
                  rect(0.475f, 0.18f, 0.525f, 0.3f), segment(c, c + Vec2{0.f, -0.17f}, 0.06f),
                  segment(c, c + Vec2{0.11f, 0.06f}, 0.06f),
                  box({0.76f, 0.28f}, {0.045f, 0.03f}, 0.01f, 45.f * kDeg)});
}

Shape cartGlyph() {
    Shape basket = polygon({{0.26f, 0.3f}, {0.84f, 0.3f}, {0.76f, 0.6f}, {0.33f, 0.6f}});
    // The slots are cut from the basket before the frame joins, so the frame line down its left
    // edge is not affected.
    return unite({subtract(basket, unite(rect(0.4f, 0.38f, 0.44f, 0.54f, 0.01f),
                                         rect(0.58f, 0.38f, 0.62f, 0.54f, 0.01f))),
                  polyline({{0.1f, 0.2f}, {0.22f, 0.2f}, {0.33f, 0.6f}, {0.35f, 0.7f}, {0.78f, 0.7f}}, 0.06f),
                  circle({0.4f, 0.82f}, 0.065f), circle({0.72f, 0.82f}, 0.065f)});
}

Shape ammoGlyph() {
    // Rounds stand 0.2 apart and their rims are 0.168 wide, leaving a gap of about 0.03. Base 0.86
    // less length 0.66 puts the tips at y = 0.2.
    return unite({bullet({0.3f, 0.86f}, 0.f, 0.66f, 0.15f), bullet({0.5f, 0.86f}, 0.f, 0.66f, 0.15f),
                  bullet({0.7f, 0.86f}, 0.f, 0.66f, 0.15f)});
}

Shape fireGlyph() {
    // A round flying up and to the right, with three speed lines trailing behind it.
    Vec2 dir{0.7071f, -0.7071f}, side{0.7071f, 0.7071f}, base{0.36f, 0.64f};
    std::vector<Shape> parts{bullet(base, 45.f * kDeg, 0.58f, 0.22f)};
    for (int k = -1; k <= 1; ++k) {
        // The lines start 0.07 behind the base, spaced 0.085 apart across the flight path; the
        // middle one is longer than its neighbours.
        Vec2 from = base + side * (0.085f * static_cast<float>(k)) - dir * 0.07f;
        parts.push_back(segment(from, from - dir * (k == 0 ? 0.22f : 0.14f), 0.05f));
    }
    return unite(parts);
}

Shape aimGlyph() { return unite(reticle(0.3f, 0.1f), circle({0.5f, 0.5f}, 0.045f)); }

Shape switchGlyph() {
    // An arrowhead of size 0.22 with its tip at 0.86 has its back at 0.64, so the shaft ending at
    // 0.7 reaches into it. The lower arrow mirrors this.
    return unite({segment({0.18f, 0.36f}, {0.7f, 0.36f}, kLine), arrowHead({0.86f, 0.36f}, 0.f, 0.22f),
                  segment({0.3f, 0.64f}, {0.82f, 0.64f}, kLine),
                  arrowHead({0.14f, 0.64f}, 180.f * kDeg, 0.22f)});
}

Shape pauseGlyph() {
    return unite(rect(0.28f, 0.22f, 0.43f, 0.78f, 0.03f), rect(0.57f, 0.22f, 0.72f, 0.78f, 0.03f));
}

Shape soundOnGlyph() {
    // Both waves are centred on the cone's wide edge, and angle 0 points right, so they open
    // evenly above and below the axis.
    return unite({speaker(), arc({0.48f, 0.5f}, 0.14f, 0.065f, -50.f * kDeg, 50.f * kDeg),
                  arc({0.48f, 0.5f}, 0.28f, 0.065f, -50.f * kDeg, 50.f * kDeg)});
}

Shape soundOffGlyph() {
    return unite({speaker(), segment({0.6f, 0.38f}, {0.84f, 0.62f}, kLine),
                  segment({0.6f, 0.62f}, {0.84f, 0.38f}, kLine)});
}

Shape autoOnGlyph() { return unite(reticle(0.34f, 0.1f), letterA({0.5f, 0.5f}, 0.3f)); }

// The same drawing as autoOnGlyph, struck through; change the two together or the on and off
// states will stop matching.
Shape autoOffGlyph() { return slashed(unite(reticle(0.34f, 0.1f), letterA({0.5f, 0.5f}, 0.3f))); }

Shape playGlyph() { return grow(polygon({{0.36f, 0.26f}, {0.76f, 0.5f}, {0.36f, 0.74f}}), 0.03f); }

Shape backGlyph() {
    return unite(segment({0.3f, 0.5f}, {0.8f, 0.5f}, kLine), arrowHead({0.16f, 0.5f}, 180.f * kDeg, 0.3f));
}

Shape closeGlyph() {
    return unite(segment({0.25f, 0.25f}, {0.75f, 0.75f}, kLine * 1.2f),
                 segment({0.25f, 0.75f}, {0.75f, 0.25f}, kLine * 1.2f));
}

Shape homeGlyph() {
    // The door is cut to y = 0.87, just past the wall's bottom at 0.86, so no thin sill is left.
    return subtract(unite(polygon({{0.5f, 0.14f}, {0.88f, 0.5f}, {0.12f, 0.5f}}),
                          rect(0.22f, 0.46f, 0.78f, 0.86f, 0.02f)),
                    rect(0.43f, 0.62f, 0.57f, 0.87f, 0.02f));
}

// Starting at -90 degrees puts one point at the top. The centre sits below 0.5 because the star
// reaches 0.38 up but only about 0.31 down.
Shape starGlyph() { return grow(star({0.5f, 0.53f}, 0.38f, 0.16f, 5, -90.f * kDeg), 0.01f); }

Shape checkGlyph() { return polyline({{0.2f, 0.52f}, {0.42f, 0.74f}, {0.8f, 0.3f}}, kLine * 1.4f); }

Shape videoGlyph() {
    // The inner rectangle is inset by 0.06 on all four sides, giving a frame of even thickness.
    return unite(subtract(rect(0.14f, 0.24f, 0.86f, 0.76f, 0.08f), rect(0.2f, 0.3f, 0.8f, 0.7f, 0.04f)),
                 polygon({{0.43f, 0.38f}, {0.62f, 0.5f}, {0.43f, 0.62f}}));
}

Shape plusGlyph() {
    return unite(rect(0.44f, 0.2f, 0.56f, 0.8f, 0.02f), rect(0.2f, 0.44f, 0.8f, 0.56f, 0.02f));
}

Shape healthGlyph() {
    return unite(rect(0.38f, 0.16f, 0.62f, 0.84f, 0.04f), rect(0.16f, 0.38f, 0.84f, 0.62f, 0.04f));
}

// The one place that ties a glyph's name to its drawing function; a new glyph needs a row here to
// be found by glyph() and listed by glyphNames(). The table is built on the first call, and shapes
// are made when asked for.
const std::map<std::string, Shape (*)()>& glyphTable() {
    static const std::map<std::string, Shape (*)()> table = {
        {"fire", fireGlyph},          {"aim", aimGlyph},
        {"reload", reloadGlyph},      {"crouch", figureCrouch},
        {"jump", figureJump},         {"grenade", grenadeGlyph},
        {"flashbang", flashGlyph},    {"switch", switchGlyph},
        {"pause", pauseGlyph},        {"sound_on", soundOnGlyph},
        {"sound_off", soundOffGlyph}, {"auto_on", autoOnGlyph},
        {"auto_off", autoOffGlyph},   {"bomb", bombGlyph},
        {"hint", hintGlyph},          {"play", playGlyph},
        {"back", backGlyph},          {"close", closeGlyph},
        {"home", homeGlyph},          {"retry", retryGlyph},
        {"settings", gearGlyph},      {"lock", lockGlyph},
        {"star", starGlyph},          {"check", checkGlyph},
        {"cart", cartGlyph},          {"video", videoGlyph},
        {"plus", plusGlyph},          {"health", healthGlyph},
        {"ammo", ammoGlyph},          {"skull", skullGlyph},
        {"timer", stopwatchGlyph},
    };
    return table;
}

} // namespace

// A solid triangle whose sharp end is exactly at tip, pointing right when radians is 0. It is size
// long and 1.1 times size wide at the back.
Shape arrowHead(Vec2 tip, float radians, float size) {
    Vec2 back = rotated({-size, 0.f}, radians), side = rotated({0.f, size * 0.55f}, radians);
    return polygon({tip, tip + back + side, tip + back - side});
}

Shape star(Vec2 centre, float outer, float inner, int points, float radians) {
    std::vector<Vec2> v;
    // Corners alternate between the outer and inner radius, beginning with an outer one at
    // radians. Five points give ten corners, 36 degrees apart.
    for (int k = 0; k < points * 2; ++k) {
        float a = radians + static_cast<float>(k) * 3.14159265f / static_cast<float>(points);
        float r = (k % 2 == 0) ? outer : inner;
        v.push_back(centre + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return polygon(v);
}

std::vector<std::string> glyphNames() {
    std::vector<std::string> names;
    // The map is ordered by key, so the names come out sorted.
    for (const auto& [name, make] : glyphTable())
        names.push_back(name);
    return names;
}

Shape glyph(const std::string& name) {
    auto it = glyphTable().find(name);
    if (it == glyphTable().end()) throw std::runtime_error("unknown glyph '" + name + "'");
    return it->second();
}

Canvas icon(const Json& p, const PictureContext&) {
    int size = static_cast<int>(num(p, "size", 128));
    Canvas canvas(size, size);
    float pad = static_cast<float>(num(p, "padding", 0.0));
    Shape s = glyph(str(p, "glyph", ""));
    if (pad != 0.f) {
        // Padding is a fraction of the canvas side, taken from both ends. With 0.1, k is 0.8, and
        // canvas positions 0.1 and 0.9 map to 0 and 1 of the glyph.
        float k = 1.f - 2.f * pad;
        Shape inner = s;
        // Distances measured in the stretched space are too large by 1/k, so the result is scaled
        // back by k. The lambda holds its own copy of the shape because s outlives this block.
        s = [inner, pad, k](Vec2 q) { return inner({(q.x - pad) / k, (q.y - pad) / k}) * k; };
    }
    canvas.fill(s, colorParam(p, "color", "#ffffff"));
    return canvas;
}

} // namespace assetgen
