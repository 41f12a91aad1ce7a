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
    if (!shot::load(p, argv[1], "menushotcheck")) return 1;
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::printf("menushotcheck: %s\n", what);
            ++failures;
        }
    };

    const std::size_t colours = shot::colourVariety(p);
    check(colours >= 40, "the picture has almost no variety (blank or a single colour)");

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
    if (std::getenv("SHOTCHECK_VERBOSE")) std::printf("colours %zu, play %.2f\n", colours, play);

    stbi_image_free(p.pixels);
    if (failures == 0) std::printf("menushotcheck: %s shows the main menu with its counters\n", argv[1]);
    return failures == 0 ? 0 : 1;
}
