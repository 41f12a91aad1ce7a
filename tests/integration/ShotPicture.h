#pragma once
// What the screenshot checkers share: a decoded RGB picture and the measure they judge it by, the
// share of a box's pixels that pass a colour test. Boxes are given in 1280x720 units, top-left
// origin, and scaled to the picture, so a check holds for any window size of that aspect.

#include <stb_image.h>

#include <cstdio>
#include <set>

namespace shot {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr; // owned by stb_image; freed when the checker exits
    const unsigned char* at(int x, int y) const { return pixels + (y * width + x) * 3; }
};

template <class Test> double share(const Picture& p, int x0, int y0, int x1, int y1, Test test) {
    const double sx = p.width / 1280.0, sy = p.height / 720.0;
    int hits = 0, total = 0;
    for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
        for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x, ++total)
            if (test(p.at(x, y))) ++hits;
    return total ? static_cast<double>(hits) / total : 0.0;
}

inline bool green(const unsigned char* c) { return c[1] > 110 && c[1] > c[0] + 40 && c[1] > c[2] + 40; }
inline bool goldish(const unsigned char* c) { return c[0] > 170 && c[1] > 110 && c[2] < 90; }
inline bool white(const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }

// Decodes `path` as RGB into `p`; on failure prints "<tool>: cannot read ..." and returns false.
inline bool load(Picture& p, const char* path, const char* tool) {
    int channels = 0;
    p.pixels = stbi_load(path, &p.width, &p.height, &channels, 3);
    if (!p.pixels) std::printf("%s: cannot read %s: %s\n", tool, path, stbi_failure_reason());
    return p.pixels != nullptr;
}

// How many distinct colours (5 bits a channel, every fourth pixel each way) the picture holds: a
// blank or single-colour picture has a handful, a rendered scene hundreds.
inline std::size_t colourVariety(const Picture& p) {
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 4)
        for (int x = 0; x < p.width; x += 4) {
            const unsigned char* c = p.at(x, y);
            colours.insert((c[0] >> 3) << 10 | (c[1] >> 3) << 5 | (c[2] >> 3));
        }
    return colours.size();
}

} // namespace shot
