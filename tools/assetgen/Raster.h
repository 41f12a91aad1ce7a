#pragma once
// A tiny anti-aliased rasteriser for the game's pictures. Shapes are signed distance functions in
// "design units" (the canvas's shorter side is 1.0, y grows downward); painting turns the
// distance into pixel coverage, so every edge is smooth at any size. Shapes combine with
// union, subtraction and intersection; paints are solid colours or linear and radial gradients.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
float dot(Vec2 a, Vec2 b);
float length(Vec2 a);
Vec2 rotated(Vec2 a, float radians);

struct Color {
    float r = 1, g = 1, b = 1, a = 1; // straight alpha, [0, 1]
};
Color rgba(float r, float g, float b, float a = 1.f);
Color hexColor(const std::string& hex); // "#rrggbb" or "#rrggbbaa"
Color mix(Color a, Color b, float t);

using Shape = std::function<float(Vec2)>; // signed distance, negative inside
using Paint = std::function<Color(Vec2)>;

namespace shape {
Shape circle(Vec2 centre, float radius);
Shape ring(Vec2 centre, float radius, float width);
Shape ellipse(Vec2 centre, Vec2 radii);
// Rectangle around `centre` with half extents `half`, corner radius, turned by `radians`.
Shape box(Vec2 centre, Vec2 half, float corner = 0.f, float radians = 0.f);
Shape rect(float x0, float y0, float x1, float y1, float corner = 0.f); // corners given directly
Shape segment(Vec2 a, Vec2 b, float width);                             // round-capped stroke
Shape polyline(const std::vector<Vec2>& points, float width);
Shape polygon(std::vector<Vec2> points);
// Part of a ring from angle a0 to a1 (radians, clockwise on screen from +x), round caps.
Shape arc(Vec2 centre, float radius, float width, float a0, float a1);
Shape unite(Shape a, Shape b);
Shape unite(std::vector<Shape> shapes);
Shape subtract(Shape from, Shape cut);
Shape intersect(Shape a, Shape b);
Shape grow(Shape s, float amount);   // positive grows, negative shrinks (and rounds)
Shape outline(Shape s, float width); // a stroke centred on the edge
Shape moved(Shape s, Vec2 offset);
Shape turned(Shape s, Vec2 pivot, float radians);
} // namespace shape

namespace paint {
Paint solid(Color c);
Paint linear(Vec2 from, Color a, Vec2 to, Color b);
Paint radial(Vec2 centre, float radius, Color inner, Color outer);
} // namespace paint

class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    float unit() const { return unit_; } // pixels per design unit
    Vec2 size() const;                   // canvas extent in design units

    void fill(const Shape& s, const Paint& p, float opacity = 1.f);
    void fill(const Shape& s, Color c, float opacity = 1.f) { fill(s, paint::solid(c), opacity); }
    // Removes coverage of `s` from everything painted so far (cut-outs).
    void erase(const Shape& s);
    // Per-pixel access in premultiplied form for effects (noise, vignettes).
    void blend(int x, int y, Color c);
    Color pixel(int x, int y) const;
    // Copies `src` with its top-left at (x, y) pixels, composited over.
    void draw(const Canvas& src, int x, int y);

    std::vector<std::uint8_t> rgba8() const;
    void savePng(const std::string& path) const;

private:
    int width_, height_;
    float unit_;
    std::vector<float> px_; // premultiplied RGBA
};

} // namespace assetgen
