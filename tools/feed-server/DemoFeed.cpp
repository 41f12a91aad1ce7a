/*
 * Builds a complete feed in memory, so the server has something to serve when no folder is given.
 * One pass over a fixed table writes the JSON text and draws a PNG for each entry. The thumbnail
 * name in the table is both the id written in the feed and the key of the picture's bytes, which
 * ties the two together.
 */
#include "FeedFiles.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace feedserver {

namespace {

struct DemoGame {
    const char* name;
    const char* bundle;
    const char* thumbnail;
    std::uint8_t r, g, b; // the picture's main colour
};

// These strings go into the JSON unescaped, so they must not contain quotes or backslashes.
// Thumbnail names must differ, or a later picture replaces an earlier one.
constexpr DemoGame kGames[] = {
    {"Strike Ops", "io.strikeops.game", "strike-ops.png", 200, 120, 40},
    {"Desert Convoy", "io.strikeops.convoy", "desert-convoy.png", 220, 170, 90},
    {"Harbour Siege", "io.strikeops.harbour", "harbour-siege.png", 40, 110, 170},
};

// A 320 x 180 picture: a vertical gradient of the game's colour with a light band across it.
std::string thumbnail(const DemoGame& game) {
    constexpr int w = 320, h = 180;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        // Falls from 1.0 in the top row to about 0.45 in the bottom one: a red of 200 becomes 90
        // at y = 179.
        const float shade = 0.45f + 0.55f * float(h - y) / float(h);
        const bool band = y > 70 && y < 110;
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = band ? 245 : static_cast<std::uint8_t>(game.r * shade);
            p[1] = band ? 245 : static_cast<std::uint8_t>(game.g * shade);
            p[2] = band ? 240 : static_cast<std::uint8_t>(game.b * shade);
            p[3] = 255;
        }
    }
    std::string png;
    // Appending keeps the bytes in order however many pieces the writer delivers. The last
    // argument is the row stride, 1280 bytes.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, w, h, 4, rgba.data(), w * 4);
    return png;
}

} // namespace

FeedFiles demoFeed() {
    FeedFiles files;
    files.feed = "[\n";
    int index = 0;
    for (const DemoGame& game : kGames) {
        // The comma goes before each entry but the first, since JSON allows none after the last.
        if (index > 0) files.feed += ",\n";
        files.feed += std::string("  {\"name\": \"") + game.name +
                      "\", \"status\": \"live\", \"bundle_id\": \"" + game.bundle +
                      "\", \"thumbnail_id\": \"" + game.thumbnail +
                      "\", \"game_link\": \"https://store.example/" + game.bundle +
                      "\", \"index\": " + std::to_string(index) + "}";
        files.thumbnails[game.thumbnail] = thumbnail(game);
        ++index;
    }
    files.feed += "\n]\n";
    return files;
}

} // namespace feedserver
