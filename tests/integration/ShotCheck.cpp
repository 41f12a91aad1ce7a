// shotcheck: looks at a screenshot of level 1 a few seconds in and says whether it shows a game:
// a picture with real variety (not blank, not one colour), the level's sky above the horizon,
// and the mission briefing's start button where the HUD puts it.
// Usage: shotcheck FILE.png    Exit code 0 when every check holds; one line per failed check.

#include "ShotPicture.h"

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using shot::Picture;
using shot::share;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shotcheck FILE.png\n");
        return 2;
    }
    Picture p;
    if (!shot::load(p, argv[1], "shotcheck")) return 1;
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::printf("shotcheck: %s\n", what);
            ++failures;
        }
    };

    const std::size_t colours = shot::colourVariety(p);
    check(colours >= 40, "the picture has almost no variety (blank or a single colour)");

    // Sky: bluish at the top of the screen (dimmed by the briefing backdrop, still blue-leaning).
    double sky = share(p, 0, 0, 1280, 100, [](const unsigned char* c) { return c[2] > c[0] && c[2] > 20; });
    check(sky > 0.8, "no sky at the top of the picture");

    // The briefing's start button: green, centred low on the panel.
    double green = share(p, 500, 500, 780, 560, [](const unsigned char* c) {
        return c[1] > 90 && c[1] > c[0] + 30 && c[1] > c[2] + 30;
    });
    check(green > 0.5, "the HUD's start button is not where the briefing puts it");

    // The level below the horizon is lit geometry, not a flat fill.
    std::set<int> ground;
    for (int y = 620; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 8) {
            const unsigned char* c = p.at(x * p.width / 1280, y * p.height / 720);
            ground.insert((c[0] >> 2) << 12 | (c[1] >> 2) << 6 | (c[2] >> 2));
        }
    check(ground.size() >= 2, "the lower part of the picture shows no level geometry");
    if (std::getenv("SHOTCHECK_VERBOSE"))
        std::printf("colours %zu, ground %zu, sky %.2f, green %.2f\n", colours, ground.size(), sky, green);

    stbi_image_free(p.pixels);
    if (failures == 0) std::printf("shotcheck: %s shows the level and the HUD\n", argv[1]);
    return failures == 0 ? 0 : 1;
}
