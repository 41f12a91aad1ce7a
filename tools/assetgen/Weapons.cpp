// Gun silhouettes for the weapon store, built from parts (receiver, barrel, stock, magazine,
// grip, scope, suppressor, pump) and fitted to the canvas. White on transparent, with small
// cut-outs (ejection port, trigger guard, stock hole) so the outline reads at a glance.
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

using namespace shape;

namespace {

float fnum(const Json& p, std::string_view key, double fallback) {
    return static_cast<float>(num(p, key, fallback));
}

// Collects solid parts and cut-outs separately. The cuts are taken from the union of all solids,
// so a cut opens every part it overlaps, whichever was added first.
struct Gun {
    std::vector<Shape> solid, cuts;
    void add(Shape s) { solid.push_back(std::move(s)); }
    void cut(Shape s) { cuts.push_back(std::move(s)); }
    Shape shape() const { return cuts.empty() ? unite(solid) : subtract(unite(solid), unite(cuts)); }
};

// Long guns: receiver top at y 0.36, bottom at 0.54; the muzzle points to +x.
void stock(Gun& g, const Json& p, float rear) {
    std::string kind = str(p, "stock", "solid");
    float len = fnum(p, "stock_len", 0.45), drop = fnum(p, "stock_drop", 0.1);
    // The stock runs from the receiver towards smaller x: rear 0.5 and length 0.45 put the butt at
    // 0.05. Since y grows downwards, a larger `drop` lowers the butt.
    float butt = rear - len;
    if (kind == "none") return;
    if (kind == "wire") {
        g.add(polyline({{rear, 0.4f}, {butt, 0.42f + drop}, {butt, 0.6f + drop}, {rear, 0.52f}}, 0.035f));
        g.add(rect(butt - 0.02f, 0.4f + drop, butt + 0.02f, 0.62f + drop, 0.01f));
        return;
    }
    // The front edge reaches 0.02 into the receiver, so the union shows no gap between them.
    g.add(polygon({{rear + 0.02f, 0.37f},
                   {butt + 0.04f, 0.38f + drop},
                   {butt, 0.4f + drop},
                   {butt, 0.64f + drop},
                   {butt + 0.05f, 0.66f + drop},
                   {rear - 0.08f, 0.56f},
                   {rear + 0.02f, 0.56f}}));
    if (kind == "skeleton" || kind == "thumbhole") {
        // The thumbhole opening starts further forward and leaves more solid butt. With butt 0.05,
        // length 0.45 and rear 0.5 it begins at x 0.2975, the skeleton one at 0.131, and both end
        // at 0.446.
        float x0 = butt + len * (kind == "thumbhole" ? 0.55f : 0.18f), x1 = rear - len * 0.12f;
        g.cut(polygon(
            {{x0, 0.43f + drop * 0.6f}, {x1, 0.41f + drop * 0.1f}, {x1, 0.51f}, {x0, 0.57f + drop * 0.6f}}));
    }
}

void magazine(Gun& g, const Json& p) {
    std::string kind = str(p, "mag", "straight");
    float x = fnum(p, "mag_at", 0.95), len = fnum(p, "mag_len", 0.3), w = fnum(p, "mag_w", 0.11);
    // A tube magazine is drawn by longGun, because it follows the barrel and not `mag_at`.
    if (kind == "none" || kind == "tube") return;
    if (kind == "drum") {
        g.add(rect(x - w * 0.5f, 0.5f, x + w * 0.5f, 0.6f));
        // The drum's top touches the end of the neck at y 0.6, since its radius equals its
        // distance from there. With length 0.3 the radius is 0.135 and the bottom lies at 0.87.
        g.add(circle({x, 0.6f + len * 0.45f}, len * 0.45f));
        return;
    }
    if (kind == "box") { // a belt box hanging under the receiver
        g.add(rect(x - w * 0.5f, 0.5f, x + w * 0.5f, 0.52f + len, 0.03f));
        g.cut(rect(x - w * 0.3f, 0.58f, x + w * 0.3f, 0.6f));
        return;
    }
    // Straight magazines lean by `mag_rake`; curved ones bend forward along a parabola.
    float curve = kind == "curved" ? fnum(p, "mag_curve", 0.12) : 0.f, rake = fnum(p, "mag_rake", 0.03);
    std::vector<Vec2> outline;
    // Goes down the front edge, and the next loop comes back up the rear edge, so the points form
    // one closed outline that does not cross itself. With the curved defaults the front edge has
    // moved 0.03 + 0.12 = 0.15 forward at the bottom.
    for (int k = 0; k <= 8; ++k) {
        float t = static_cast<float>(k) / 8.f;
        outline.push_back({x + w * 0.5f + rake * t + curve * t * t, 0.52f + len * t});
    }
    for (int k = 8; k >= 0; --k) {
        float t = static_cast<float>(k) / 8.f;
        // The extra 1.15 moves the rear edge further forward than the front one, which narrows the
        // foot of a curved magazine: from 0.11 at the top to 0.092 at the defaults.
        outline.push_back({x - w * 0.5f + rake * t + curve * t * t * 1.15f, 0.52f + len * t * 1.02f});
    }
    g.add(grow(polygon(outline), 0.008f));
}

void gripAndTrigger(Gun& g, const Json& p) {
    float x = fnum(p, "grip_at", 0.72), len = fnum(p, "grip_len", 0.22);
    g.add(grow(
        polygon({{x - 0.03f, 0.52f}, {x + 0.09f, 0.52f}, {x + 0.03f, 0.52f + len}, {x - 0.09f, 0.5f + len}}),
        0.01f));
    Vec2 guard{x + 0.13f, 0.57f};
    g.add(ring(guard, 0.05f, 0.022f));
    // The receiver ends at y 0.54, and the bare circle would reach up to 0.531. Clipping it at
    // 0.555 keeps the hole from biting into the receiver.
    g.cut(intersect(circle(guard, 0.039f), rect(guard.x - 0.06f, 0.555f, guard.x + 0.06f, 0.7f)));
    g.add(segment({guard.x - 0.01f, 0.54f}, {guard.x - 0.02f, 0.59f}, 0.02f));
}

// longGun passes the muzzle as `front`, so the front sight stands at the end of the barrel and not
// of the receiver. A scope replaces both the front and the rear sight.
void topParts(Gun& g, const Json& p, float front) {
    if (const Json* s = member(p, "scope")) {
        // An array gives the rear and front ends of the scope, and fewer than two numbers make
        // `at` throw. A value that is not an array selects the default span.
        auto v = s->is_array() ? nums(p, "scope", {}) : std::vector<double>{0.55, 1.15};
        float x0 = static_cast<float>(v.at(0)), x1 = static_cast<float>(v.at(1)), mid = (x0 + x1) * 0.5f;
        g.add(rect(x0 + 0.12f, 0.24f, x1 - 0.12f, 0.3f, 0.02f));
        g.add(rect(x0, 0.21f, x0 + 0.12f, 0.33f, 0.02f));
        g.add(rect(x1 - 0.14f, 0.2f, x1, 0.34f, 0.02f));
        // Two mounts bridge the scope tube and the receiver top, 0.12 either side of the middle:
        // for 0.55 to 1.15 they stand at 0.73 and 0.97.
        for (float m : {mid - 0.12f, mid + 0.12f})
            g.add(rect(m - 0.03f, 0.29f, m + 0.03f, 0.37f));
    } else {
        g.add(rect(front - 0.05f, 0.31f, front - 0.025f, 0.37f));
        if (flag(p, "rear_sight", true)) g.add(rect(0.62f, 0.32f, 0.68f, 0.37f));
    }
    if (flag(p, "carry_handle", false)) {
        g.add(polyline({{0.6f, 0.37f}, {0.62f, 0.28f}, {0.92f, 0.28f}, {0.94f, 0.37f}}, 0.03f));
    }
}

// The stock hangs off the receiver's rear, while the barrel, bolt and ejection port are placed
// from its front. Grip, magazine, handguard and pump have absolute x positions, so moving the
// receiver in a recipe means moving those too.
Shape longGun(const Json& p) {
    Gun g;
    auto recv = nums(p, "receiver", {0.5, 1.15});
    float rear = static_cast<float>(recv.at(0)), front = static_cast<float>(recv.at(1));
    float muzzle = fnum(p, "barrel_to", 1.85), bh = fnum(p, "barrel_h", 0.045);
    g.add(rect(rear, 0.36f, front, 0.54f, 0.015f));
    // The barrel is centred on y 0.42 and starts 0.02 inside the receiver; the suppressor below
    // uses the same centre line.
    g.add(rect(front - 0.02f, 0.42f - bh * 0.5f, muzzle, 0.42f + bh * 0.5f, 0.01f));
    if (has(p, "handguard")) {
        auto hg = nums(p, "handguard", {});
        g.add(rect(static_cast<float>(hg.at(0)), 0.37f, static_cast<float>(hg.at(1)), 0.52f, 0.03f));
    }
    if (has(p, "pump")) {
        auto pu = nums(p, "pump", {});
        g.add(rect(static_cast<float>(pu.at(0)), 0.45f, static_cast<float>(pu.at(1)), 0.55f, 0.03f));
    }
    // Lies below the barrel and stops 0.08 short of the muzzle.
    if (str(p, "mag", "straight") == "tube") g.add(rect(front - 0.02f, 0.46f, muzzle - 0.08f, 0.5f, 0.015f));
    if (has(p, "suppressor")) {
        // The parameter's value is the length itself: 0.3 on a barrel ending at 1.85 reaches x
        // 2.15.
        float len = fnum(p, "suppressor", 0.3);
        g.add(rect(muzzle - 0.02f, 0.42f - 0.045f, muzzle + len, 0.42f + 0.045f, 0.02f));
    }
    if (flag(p, "bolt", false))
        g.add(unite(segment({front - 0.12f, 0.44f}, {front - 0.08f, 0.6f}, 0.025f),
                    circle({front - 0.08f, 0.61f}, 0.03f)));
    if (flag(p, "bipod", false)) {
        // The two legs cross just below the barrel and stand 0.1 apart at y 0.7.
        g.add(polyline({{muzzle - 0.35f, 0.45f}, {muzzle - 0.3f, 0.7f}}, 0.025f));
        g.add(polyline({{muzzle - 0.33f, 0.45f}, {muzzle - 0.4f, 0.7f}}, 0.025f));
    }
    g.cut(rect(front - 0.26f, 0.39f, front - 0.1f, 0.43f, 0.01f)); // ejection port
    stock(g, p, rear);
    magazine(g, p);
    gripAndTrigger(g, p);
    topParts(g, p, muzzle);
    return g.shape();
}

Shape pistol(const Json& p) {
    Gun g;
    float rear = fnum(p, "slide_from", 0.55), front = fnum(p, "slide_to", 1.35),
          grip = fnum(p, "grip_at", 0.62);
    g.add(rect(rear, 0.3f, front, 0.45f, 0.02f));
    // The frame overlaps the slide by 0.01 in y, which joins the two in the union.
    g.add(rect(rear + 0.05f, 0.44f, front - 0.08f, 0.52f, 0.015f));
    g.add(
        polygon({{grip - 0.04f, 0.48f}, {grip + 0.2f, 0.48f}, {grip + 0.14f, 0.86f}, {grip - 0.14f, 0.84f}}));
    Vec2 guard{grip + 0.28f, 0.55f};
    g.add(ring(guard, 0.07f, 0.03f));
    // Clipped at y 0.52, the bottom of the frame, so that the hole does not cut into it.
    g.cut(intersect(circle(guard, 0.055f), rect(guard.x - 0.08f, 0.52f, guard.x + 0.08f, 0.7f)));
    g.add(segment({guard.x - 0.01f, 0.5f}, {guard.x - 0.02f, 0.57f}, 0.025f));
    g.add(rect(rear - 0.04f, 0.32f, rear + 0.02f, 0.37f, 0.01f)); // hammer
    g.add(rect(front - 0.06f, 0.26f, front - 0.03f, 0.31f));      // front sight
    // Four slots 0.015 wide at a pitch of 0.035: with the slide starting at 0.55 they begin at
    // 0.59, 0.625, 0.66 and 0.695.
    for (int k = 0; k < 4; ++k)
        g.cut(rect(rear + 0.04f + 0.035f * static_cast<float>(k), 0.33f,
                   rear + 0.055f + 0.035f * static_cast<float>(k), 0.42f));
    if (has(p, "suppressor"))
        g.add(rect(front - 0.02f, 0.3f, front + fnum(p, "suppressor", 0.4), 0.43f, 0.03f));
    // Starts inside the grip, which ends near y 0.85, so only the lower part shows.
    if (str(p, "mag", "none") == "extended") g.add(rect(grip - 0.12f, 0.8f, grip + 0.1f, 0.98f, 0.02f));
    return g.shape();
}

Shape knife(const Json&) {
    Shape blade = polygon({{0.75f, 0.4f}, {1.6f, 0.4f}, {1.9f, 0.47f}, {1.62f, 0.58f}, {0.75f, 0.58f}});
    // Taken out of the blade below, as a shallow notch along its upper edge.
    Shape spine = rect(1.05f, 0.4f, 1.45f, 0.425f);
    Shape guard = rect(0.68f, 0.3f, 0.76f, 0.68f, 0.02f);
    Shape handle =
        subtract(rect(0.15f, 0.42f, 0.7f, 0.58f, 0.06f),
                 unite({rect(0.3f, 0.46f, 0.33f, 0.54f, 0.01f), rect(0.45f, 0.46f, 0.48f, 0.54f, 0.01f)}));
    return unite({subtract(blade, spine), guard, handle, circle({0.13f, 0.5f}, 0.05f)});
}

// Scales and centres `s` to fill the canvas with a margin, from a coarse scan of its extent.
Shape fitted(const Shape& s, Vec2 canvas, float margin) {
    // Starting with the bounds inside out lets the first hit set all four, and leaves x1 below x0
    // when nothing is hit.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Samples x from -0.5 to 2.5 in steps of 0.0075 and y from -0.5 to 1.5 in steps of 0.01. A
    // part outside that window does not count towards the fit, so new parts should stay within it.
    for (int iy = 0; iy <= 200; ++iy) {
        for (int ix = 0; ix <= 400; ++ix) {
            Vec2 q{-0.5f + 3.f * static_cast<float>(ix) / 400.f,
                   -0.5f + 2.f * static_cast<float>(iy) / 200.f};
            // A shape returns a signed distance, positive outside.
            if (s(q) > 0.f) continue;
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
    }
    if (x1 < x0) throw std::runtime_error("the weapon drawing is empty");
    // The smaller ratio fits both directions without distortion. For a drawing of 1.8 by 0.6 on a
    // canvas of 2 by 1 with margin 0.06, the ratios are 1.044 and 1.467, and 1.044 is used.
    float k = std::min((canvas.x - 2.f * margin) / (x1 - x0), (canvas.y - 2.f * margin) / (y1 - y0));
    Vec2 from{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}, to = canvas * 0.5f;
    // Maps a canvas point back into drawing space, then multiplies the distance by `k` so that it
    // is in canvas units again; otherwise the value would no longer match distances on the canvas.
    // Capturing by value keeps the shape alive after this function returns.
    return [=](Vec2 q) { return s(from + (q - to) * (1.f / k)) * k; };
}

} // namespace

Canvas weapon(const Json& p, const PictureContext&) {
    Canvas canvas(static_cast<int>(num(p, "width", 256)), static_cast<int>(num(p, "height", 128)));
    std::string style = str(p, "style", "rifle");
    // A style other than pistol or knife is drawn as a long gun, with no error.
    Shape gun = style == "pistol" ? pistol(p) : style == "knife" ? knife(p) : longGun(p);
    canvas.fill(fitted(gun, canvas.size(), static_cast<float>(num(p, "margin", 0.06))),
                colorParam(p, "color", "#ffffff"));
    return canvas;
}

} // namespace assetgen
