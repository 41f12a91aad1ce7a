// menushotcheck: looks at a screenshot of the main menu and says whether it shows the menu: a
// picture with real variety (not blank, not one colour), the green play button on the left, and
// the cash and gold counters in the top-right corner with their pictures and balances.
// Usage: menushotcheck FILE.png    Exit code 0 when every check holds; one line per failed check.

#include "ShotPicture.h"

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

using shot::Picture;
using shot::share;

using shot::goldish;
using shot::green;
using shot::white;

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: menushotcheck FILE.png\n");
        return 2;
    }
    Picture p;
    int channels = 0;
    p.pixels = stbi_load(argv[1], &p.width, &p.height, &channels, 3);
    if (!p.pixels) {
        std::printf("menushotcheck: cannot read %s: %s\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::printf("menushotcheck: %s\n", what);
            ++failures;
        }
    };

    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.at(x, y);
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    check(colours.size() >= 40, "the picture has almost no variety (blank or a single colour)");

    // The play button: a wide green button in the left column, its caption white.
    const double play = share(p, 70, 325, 430, 415, green);
    check(play > 0.6, "no green play button in the main menu's left column");
    check(share(p, 230, 345, 350, 395, white) > 0.05, "the play button has no caption");

    // The counters: the banknote (green) and the gold bars (yellow) at their left ends, and the
    // balances (white digits) in the middle of each.
    check(share(p, 735, 25, 805, 75, green) > 0.2, "no cash picture on the cash counter");
    check(share(p, 985, 25, 1055, 75, goldish) > 0.1, "no gold picture on the gold counter");
    check(share(p, 800, 30, 920, 70, white) > 0.02, "the cash counter shows no balance");
    check(share(p, 1050, 30, 1170, 70, white) > 0.02, "the gold counter shows no balance");
    if (std::getenv("SHOTCHECK_VERBOSE")) std::printf("colours %zu, play %.2f\n", colours.size(), play);

    stbi_image_free(p.pixels);
    if (failures == 0) std::printf("menushotcheck: %s shows the main menu with its counters\n", argv[1]);
    return failures == 0 ? 0 : 1;
}
