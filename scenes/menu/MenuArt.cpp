/*
 * Gathers the menu's pictures into one struct. Named PNG files go through loadPicture, which may
 * give null, so users of a slot must test it. The two backdrops are computed in memory instead,
 * and need no content folder.
 */
#include "scenes/menu/MenuArt.h"

#include "platform/core/Log.h"
#include "platform/ui/Texture.h"
#include "scenes/common/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace strike::menu_scene {

namespace {

// A vertical dark gradient, its alpha falling toward the right from `leftAlpha` to `rightAlpha`.
SpritePtr gradient(std::string name, float leftAlpha, float rightAlpha) {
    constexpr int kWidth = 64, kHeight = 64;
    std::vector<std::uint8_t> pixels(std::size_t(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float t = float(y) / float(kHeight - 1); // 0 at the top row
            const float u = float(x) / float(kWidth - 1);
            // Alpha eases off so the picture behind shows through gradually.
            const float a = leftAlpha + (rightAlpha - leftAlpha) * u * u * (3.f - 2.f * u);
            std::uint8_t* p = &pixels[(std::size_t(y) * kWidth + x) * 4];
            // From the top row to the bottom one the colour darkens from (34, 44, 60) to (18, 24,
            // 32).
            p[0] = std::uint8_t(18 + 16 * (1.f - t));
            p[1] = std::uint8_t(24 + 20 * (1.f - t));
            p[2] = std::uint8_t(32 + 28 * (1.f - t));
            // The clamp keeps the product within a byte, since converting an out-of-range float is
            // undefined; 0.97 gives 247, the fraction being cut off.
            p[3] = std::uint8_t(std::clamp(a, 0.f, 1.f) * 255.f);
        }
    return Sprite::create(Texture::fromPixels(kWidth, kHeight, std::move(pixels), std::move(name)));
}

} // namespace

SpritePtr loadPicture(const std::filesystem::path& contentDir, std::string_view name) {
    // An empty folder would otherwise leave a relative path, searched for under the working
    // directory.
    if (contentDir.empty()) return nullptr;
    const std::filesystem::path path = contentDir / "pictures" / (std::string(name) + ".png");
    std::error_code error;
    // With the error code passed, a failed lookup returns false instead of throwing, and so counts
    // as a missing picture.
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::info("buildMenuScene: no picture ", path.string(), "; a flat colour stands in");
        return nullptr;
    }
    return PictureCache::load(path);
}

MenuArt loadMenuArt(const std::filesystem::path& dir) {
    MenuArt a;
    auto p = [&](std::string_view name) { return loadPicture(dir, name); };
    a.button = p("button");
    a.buttonAccept = p("button_accept");
    a.buttonAccent = p("button_accent");
    a.buttonOutline = p("button_outline");
    a.panel = p("panel");
    a.panelDark = p("panel_dark");
    a.tabSelected = p("tab_selected");
    a.tabUnselected = p("tab_unselected");
    a.play = p("icon_play");
    a.settings = p("icon_settings");
    a.cart = p("icon_cart");
    a.star = p("icon_star");
    a.video = p("icon_video");
    a.back = p("icon_back");
    a.close = p("icon_close");
    a.lock = p("icon_lock");
    a.check = p("icon_check");
    a.plus = p("icon_plus");
    a.home = p("icon_home");
    a.soundOn = p("sound_on");
    a.soundOff = p("sound_off");
    a.cash = p("cash");
    a.gold = p("gold");
    a.coin = p("coin");
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
        // Index 0 reads level_01 and index 7 level_08; the fixed zero suits one-digit numbers
        // only. The level list looks pictures up by the same number minus one.
        const std::string name = "level_0" + std::to_string(i + 1);
        a.levels[i] = p(name);
    }
    // Equal ends cancel the easing term, so this one is opaque throughout.
    a.backdrop = gradient("menu_backdrop", 1.f, 1.f);
    a.sideBackdrop = gradient("menu_side_backdrop", 0.97f, 0.f);
    return a;
}

} // namespace strike::menu_scene
