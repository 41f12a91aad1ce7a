// screenshotcheck: looks at a screenshot of a menu screen reached through the event system and
// says whether it shows that screen as a new profile sees it.
//   levels:   the title, level 1's tile with the highlight frame and no lock, level 2's tile
//             locked and not highlighted, the green Next button;
//   levels-wide: the same screen in a 1600x720 window (a 20:9 phone): five tiles in the first
//             row, the list ending above Next's row, the green Next button;
//   settings: the title, the sound switch on (green, with its picture), the sensitivity slider's
//             handle at its lowest value (nothing stored yet), the vertical look factor's handle
//             at 1, the captions of the left-handed, frame-rate and vsync switches in the right
//             column, the green Done button;
//   editor:   the HUD layout editor over the settings: the red fire button bottom right, the
//             joystick bottom left, the toolbar's title, help line and green Save.
// Usage: screenshotcheck levels|levels-wide|settings|editor FILE.png    Exit code 0 when every check holds;
// one line per failed check.

#include "ShotPicture.h"

#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using shot::Picture;
using shot::share;

using shot::goldish;
using shot::green;
using shot::white;

struct Checker {
    const Picture& p;
    bool verbose;
    int failures = 0;
    template <class Test>
    void expect(const char* what, int x0, int y0, int x1, int y1, Test test, double atLeast,
                double atMost = 1.0) {
        const double s = share(p, x0, y0, x1, y1, test);
        if (verbose) std::printf("  %-50s %.2f\n", what, s);
        if (s < atLeast || s > atMost) {
            std::printf("screenshotcheck: %s (share %.2f, expected %.2f to %.2f)\n", what, s, atLeast,
                        atMost);
            ++failures;
        }
    }
};

void levels(Checker& c) {
    c.expect("the title SELECT MISSION", 170, 38, 490, 78, white, 0.08);
    c.expect("level 1's tile has the highlight frame", 115, 114, 355, 119, goldish, 0.25);
    c.expect("level 2's tile has no highlight frame", 385, 114, 625, 119, goldish, 0.0, 0.05);
    c.expect("level 1 is not locked", 220, 169, 250, 211, white, 0.0, 0.1);
    c.expect("level 2 shows the lock", 490, 169, 520, 211, white, 0.3);
    c.expect("the green Next button", 985, 615, 1235, 685, green, 0.5);
}

// 1600x720: the canvas is 1431 x 644 units, 1.118 pixels each; the list's band takes five columns.
// Boxes are in the checker's 1280x720 units, so x here is the picture's pixel / 1.25.
void levelsWide(Checker& c) {
    c.expect("the title SELECT MISSION", 152, 43, 432, 87, white, 0.08);
    c.expect("level 1's tile has the highlight frame", 52, 128, 260, 133, goldish, 0.25);
    c.expect("level 1 is not locked", 132, 191, 156, 233, white, 0.0, 0.1);
    c.expect("level 5, the fifth in the first row, shows the lock", 1111, 191, 1135, 233, white, 0.3);
    c.expect("Next's row is clear of tiles", 32, 560, 1000, 700, white, 0.0, 0.001);
    c.expect("the green Next button", 1020, 605, 1236, 680, green, 0.5);
}

void settings(Checker& c) {
    c.expect("the title SETTINGS", 170, 38, 360, 78, white, 0.08);
    // The left column: sound and the look.
    c.expect("the sound switch is on (green)", 505, 165, 615, 215, green, 0.5);
    c.expect("the sound switch shows its picture", 540, 175, 580, 205, white, 0.1);
    c.expect("the slider's handle at its lowest value", 362, 237, 398, 273, white, 0.6);
    c.expect("the slider's track is bare past the handle", 430, 245, 600, 265, white, 0.0, 0.02);
    c.expect("the vertical look factor's handle at 1, within 0.2 to 2", 475, 308, 499, 332, white, 0.6);
    // The right column: the left-handed, frame-rate and vsync switches with their captions, and
    // no slider handle or green there.
    c.expect("the left-handed switch shows its caption", 1090, 177, 1130, 203, white, 0.05, 0.4);
    c.expect("the frame-rate switch shows its caption", 1090, 242, 1130, 268, white, 0.05, 0.4);
    c.expect("the vsync switch shows its caption", 1090, 307, 1130, 333, white, 0.05, 0.4);
    c.expect("the right column's switches are not green", 1055, 165, 1165, 345, green, 0.0, 0.01);
    c.expect("the green Done button", 515, 542, 765, 618, green, 0.5);
}

bool red(const unsigned char* c) { return c[0] > 130 && c[0] > c[1] + 70 && c[0] > c[2] + 70; }
// The HUD's darker accept green and its light grey joystick ring.
bool darkGreen(const unsigned char* c) { return c[1] > 90 && c[1] > c[0] + 50 && c[1] > c[2] + 50; }
bool light(const unsigned char* c) { return c[0] > 150 && c[1] > 150 && c[2] > 150; }

// The HUD layout editor opened from the settings screen: the controls in the HUD's art at their
// right-handed places (the red fire button in the bottom-right corner and nothing red on the left),
// the toolbar in the middle with its title, help line and green Save.
void editor(Checker& c) {
    c.expect("the red fire button in the bottom-right corner", 1115, 555, 1245, 685, red, 0.4);
    c.expect("nothing red on the left half", 0, 480, 640, 720, red, 0.0, 0.01);
    c.expect("the joystick's light ring bottom-left", 35, 525, 215, 705, light, 0.1);
    c.expect("the title ARRANGE HUD", 540, 275, 740, 300, goldish, 0.08);
    c.expect("the help line", 345, 335, 935, 357, white, 0.05, 0.5);
    c.expect("the green Save button", 770, 385, 950, 445, darkGreen, 0.5);
    c.expect("Cancel and Reset are not green", 330, 385, 730, 445, darkGreen, 0.0, 0.01);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode != "levels" && mode != "levels-wide" && mode != "settings" && mode != "editor") {
        std::fprintf(stderr, "usage: screenshotcheck levels|levels-wide|settings|editor FILE.png\n");
        return 2;
    }
    Picture p;
    if (!shot::load(p, argv[2], "screenshotcheck")) return 1;
    Checker c{p, std::getenv("SHOTCHECK_VERBOSE") != nullptr};
    if (mode == "levels")
        levels(c);
    else if (mode == "levels-wide")
        levelsWide(c);
    else if (mode == "settings")
        settings(c);
    else
        editor(c);
    stbi_image_free(p.pixels);
    if (c.failures == 0) std::printf("screenshotcheck: %s shows the %s screen\n", argv[2], mode.c_str());
    return c.failures == 0 ? 0 : 1;
}
