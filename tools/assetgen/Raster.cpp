/*
 * Draws smooth-edged 2D pictures from distance functions. A shape maps a point to its distance
 * from the edge, negative inside, and the combinators wrap shapes into new ones; a paint maps a
 * point to a colour. Canvas samples both at pixel centres and blends into a float buffer whose
 * colours are premultiplied by alpha, with lengths measured so that the shorter side is 1. Later
 * fills cover earlier ones, so call order matters. Saving converts the buffer to plain 8-bit
 * colours and encodes those as PNG.
 */
#include "Raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FALLBACK
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace assetgen {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }
// On the canvas y grows downwards, so a positive angle turns clockwise.
Vec2 rotated(Vec2 a, float r) {
    return {a.x * std::cos(r) - a.y * std::sin(r), a.x * std::sin(r) + a.y * std::cos(r)};
}

Color rgba(float r, float g, float b, float a) { return {r, g, b, a}; }

Color hexColor(const std::string& hex) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
        throw std::runtime_error("bad colour '" + hex + "'");
    // Two hex digits become 0..1: in "#4cff72" the red pair 4c is 76, so 76 / 255 = 0.298.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.f;
    };
    return {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.f};
}

Color mix(Color a, Color b, float t) {
    // Clamping makes gradients hold their end colours beyond both ends.
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace shape {

Shape circle(Vec2 c, float r) {
    return [=](Vec2 p) { return length(p - c) - r; };
}

Shape ring(Vec2 c, float r, float w) {
    return [=](Vec2 p) { return std::abs(length(p - c) - r) - w * 0.5f; };
}

Shape ellipse(Vec2 c, Vec2 radii) {
    return [=](Vec2 p) {
        Vec2 q = p - c;
        // k0 is 1 on the edge, and dividing by k1 turns the excess into an approximate distance.
        // Radii (2, 1) and a point at (4, 0) from the centre give 2 * 1 / 1 = 2. At the centre k1
        // is 0, so the smaller radius is returned as the depth instead.
        float k0 = length({q.x / radii.x, q.y / radii.y});
        float k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
        return k1 > 1e-6f ? k0 * (k0 - 1.f) / k1 : -std::min(radii.x, radii.y);
    };
}

Shape box(Vec2 c, Vec2 half, float corner, float radians) {
    return [=](Vec2 p) {
        // The point is turned back by the box's angle, so the rest can treat the box as upright.
        Vec2 q = rotated(p - c, -radians);
        // The corner radius is capped at the smaller half size, so a large value gives a pill
        // shape.
        float r = std::min({corner, half.x, half.y});
        float dx = std::abs(q.x) - half.x + r, dy = std::abs(q.y) - half.y + r;
        // The first term measures points outside, the second points inside. With half (2, 1) and
        // no corner, a point 3 to the right gives 1, and the centre gives -1.
        return length({std::max(dx, 0.f), std::max(dy, 0.f)}) + std::min(std::max(dx, dy), 0.f) - r;
    };
}

Shape rect(float x0, float y0, float x1, float y1, float corner) {
    return box({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, {std::abs(x1 - x0) * 0.5f, std::abs(y1 - y0) * 0.5f},
               corner);
}

Shape segment(Vec2 a, Vec2 b, float w) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // `h` is the nearest place along the segment, and clamping it gives round ends. The tiny
        // floor keeps a segment of zero length from dividing by zero, leaving a dot.
        float h = std::clamp(dot(pa, ba) / std::max(dot(ba, ba), 1e-9f), 0.f, 1.f);
        return length(pa - ba * h) - w * 0.5f;
    };
}

Shape polyline(const std::vector<Vec2>& points, float w) {
    std::vector<Shape> parts;
    // Fewer than two points make no segments, and the empty union paints nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        parts.push_back(segment(points[i - 1], points[i], w));
    return unite(parts);
}

Shape polygon(std::vector<Vec2> v) {
    if (v.size() < 3) throw std::runtime_error("a polygon needs three points");
    return [v = std::move(v)](Vec2 p) {
        // `d` keeps the smallest squared distance to an edge, so one square root at the end is
        // enough. `s` flips for each edge that a sideways ray from the point crosses: an odd count
        // means inside, whichever way round the points are listed.
        float d = dot(p - v[0], p - v[0]), s = 1.f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * std::clamp(dot(w, e) / std::max(dot(e, e), 1e-12f), 0.f, 1.f);
            d = std::min(d, dot(b, b));
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape arc(Vec2 c, float r, float w, float a0, float a1) {
    Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r, e1 = c + Vec2{std::cos(a1), std::sin(a1)} * r;
    float span = a1 - a0;
    return [=](Vec2 p) {
        Vec2 q = p - c;
        float rel = std::atan2(q.y, q.x) - a0;
        // Wraps the angle past a0 into one turn from 0: with a0 = 3 and a point at -3 radians, -6
        // becomes about 0.28. Comparing it with `span` needs a1 to be no less than a0.
        rel -= std::floor(rel / (2.f * 3.14159265f)) * 2.f * 3.14159265f;
        if (rel <= span) return std::abs(length(q) - r) - w * 0.5f;
        // Beyond the sweep the nearest part is one of the two ends, which gives round caps.
        return std::min(length(p - e0), length(p - e1)) - w * 0.5f;
    };
}

Shape unite(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape unite(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](Vec2 p) {
        // Starts far outside, so an empty list covers no pixel.
        float d = 1e9f;
        for (const Shape& s : shapes)
            d = std::min(d, s(p));
        return d;
    };
}

Shape subtract(Shape from, Shape cut) {
    // Negating `cut` swaps its inside and outside; the larger distance then keeps only points in
    // `from` and not in `cut`.
    return [=](Vec2 p) { return std::max(from(p), -cut(p)); };
}

Shape intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape grow(Shape s, float amount) {
    // A positive amount moves the edge outwards, a negative one inwards.
    return [=](Vec2 p) { return s(p) - amount; };
}

Shape outline(Shape s, float width) {
    // The line is centred on the edge, half its width on each side.
    return [=](Vec2 p) { return std::abs(s(p)) - width * 0.5f; };
}

Shape moved(Shape s, Vec2 offset) {
    return [=](Vec2 p) { return s(p - offset); };
}

Shape turned(Shape s, Vec2 pivot, float radians) {
    // The sample point is turned the opposite way, which makes the shape appear turned by
    // `radians`.
    return [=](Vec2 p) { return s(pivot + rotated(p - pivot, -radians)); };
}

} // namespace shape

namespace paint {

Paint solid(Color c) {
    return [=](Vec2) { return c; };
}

Paint linear(Vec2 from, Color a, Vec2 to, Color b) {
    Vec2 axis = to - from;
    // When both ends coincide the floor avoids dividing by zero, and the paint is plain `a`.
    float len2 = std::max(dot(axis, axis), 1e-9f);
    return [=](Vec2 p) { return mix(a, b, dot(p - from, axis) / len2); };
}

Paint radial(Vec2 centre, float radius, Color inner, Color outer) {
    return [=](Vec2 p) { return mix(inner, outer, length(p - centre) / radius); };
}

} // namespace paint

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), unit_(static_cast<float>(std::min(width, height))),
      px_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0.f) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096)
        throw std::runtime_error("bad canvas size");
}

Vec2 Canvas::size() const {
    // Size in design units: 256 by 160 pixels give 1.6 by 1.
    return {static_cast<float>(width_) / unit_, static_cast<float>(height_) / unit_};
}

void Canvas::blend(int x, int y, Color c) {
    // Pixels outside are dropped, so draw can place a picture partly off the canvas.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float* d =
        &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
             4];
    float a = std::clamp(c.a, 0.f, 1.f);
    // Takes a plain colour and stores it premultiplied: half-opaque red on an empty pixel becomes
    // (0.5, 0, 0, 0.5).
    d[0] = c.r * a + d[0] * (1 - a);
    d[1] = c.g * a + d[1] * (1 - a);
    d[2] = c.b * a + d[2] * (1 - a);
    d[3] = a + d[3] * (1 - a);
}

Color Canvas::pixel(int x, int y) const {
    const float* d =
        &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
             4];
    // Undoes the premultiplying; an almost clear pixel returns zeros, as the division would blow
    // up.
    if (d[3] <= 1e-6f) return {0, 0, 0, 0};
    return {d[0] / d[3], d[1] / d[3], d[2] / d[3], d[3]};
}

void Canvas::fill(const Shape& s, const Paint& p, float opacity) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Vec2 at{(static_cast<float>(x) + 0.5f) / unit_, (static_cast<float>(y) + 0.5f) / unit_};
            // Distance times unit_ is in pixels: an edge through the pixel's centre gives half
            // cover, and half a pixel further in gives full cover. This is what smooths the edges.
            float cover = std::clamp(0.5f - s(at) * unit_, 0.f, 1.f);
            if (cover <= 0.f) continue;
            Color c = p(at);
            c.a *= cover * opacity;
            blend(x, y, c);
        }
    }
}

void Canvas::erase(const Shape& s) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            Vec2 at{(static_cast<float>(x) + 0.5f) / unit_, (static_cast<float>(y) + 0.5f) / unit_};
            float keep = 1.f - std::clamp(0.5f - s(at) * unit_, 0.f, 1.f);
            float* d = &px_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                             static_cast<std::size_t>(x)) *
                            4];
            // Colour is premultiplied, so it must shrink together with alpha or the pixel would
            // turn brighter.
            for (int k = 0; k < 4; ++k)
                d[k] *= keep;
        }
    }
}

void Canvas::draw(const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.height_; ++y) {
        // `pixel` returns plain colour because blend multiplies by alpha again.
        for (int x = 0; x < src.width_; ++x)
            blend(ox + x, oy + y, src.pixel(x, y));
    }
}

namespace {

// Fully transparent pixels take the colour of their painted neighbours, so that filtered
// sampling and tinting in the game show no dark fringe around shapes.
void bleedColour(std::vector<std::uint8_t>& px, int w, int h) {
    std::vector<bool> known(px.size() / 4);
    for (std::size_t i = 0; i < known.size(); ++i)
        known[i] = px[i * 4 + 3] > 0;
    for (int pass = 0; pass < 3; ++pass) {
        // New pixels go into a copy, so a pass reads only those known when it began and grows the
        // colour by one pixel. Three passes reach three pixels out.
        std::vector<bool> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                auto i = static_cast<std::size_t>(y * w + x);
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h ||
                            !known[static_cast<std::size_t>(ny * w + nx)])
                            continue;
                        for (int k = 0; k < 3; ++k)
                            sum[k] +=
                                px[static_cast<std::size_t>(ny * w + nx) * 4 + static_cast<std::size_t>(k)];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // Only the colour is set; alpha stays 0, so the picture looks the same.
                for (int k = 0; k < 3; ++k)
                    px[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(sum[k] / n);
                next[i] = true;
            }
        }
        known = std::move(next);
    }
}

} // namespace

std::vector<std::uint8_t> Canvas::rgba8() const {
    std::vector<std::uint8_t> out(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        float a = std::clamp(px_[i + 3], 0.f, 1.f);
        for (std::size_t k = 0; k < 3; ++k) {
            float v = a > 1e-6f ? px_[i + k] / a : 0.f;
            out[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
        }
        out[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
    }
    // Runs on the rounded bytes, so a faint pixel whose alpha rounded to 0 also takes its
    // neighbours' colour.
    bleedColour(out, width_, height_);
    return out;
}

namespace {
// The encoder may hand over its output in pieces, so each call appends to the vector passed as
// `context`.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

void Canvas::savePng(const std::string& path) const {
    std::vector<std::uint8_t> pixels = rgba8();
    std::vector<std::uint8_t> file;
    // This is a global of the image library, so it holds for later PNG writes too.
    stbi_write_png_compression_level = 9;
    if (!stbi_write_png_to_func(appendBytes, &file, width_, height_, 4, pixels.data(), width_ * 4)) {
        throw std::runtime_error("PNG encoding failed for " + path);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands
    // before `&& ok` so the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw std::runtime_error("failed writing " + path);
}

} // namespace assetgen
