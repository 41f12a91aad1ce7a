#pragma once
// WebLimits: how much a download may take, in time and bytes. Defaults suit the game's two kinds
// of download: a small JSON feed and a thumbnail picture.

#include <cstddef>

namespace strike {

// What a download's body is: text is kept as it came, a picture is decoded into a Texture.
enum class WebContent { Text, Picture };

struct WebLimits {
    static constexpr std::size_t kTextBytes = 1u << 20;    // 1 MiB: a feed is a few KiB
    static constexpr std::size_t kPictureBytes = 8u << 20; // 8 MiB: a thumbnail is far smaller

    // The body may not exceed this; the transfer stops as soon as it would.
    std::size_t maxBytes = kTextBytes;
    // Milliseconds to connect (DNS, TCP, TLS), and for the whole of one transfer.
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // Redirects followed (each address checked like the first) before giving up.
    int maxRedirects = 5;
    // Pictures wider or taller than this are refused before their pixels are decoded
    // (4096 x 4096 RGBA is 64 MiB).
    int maxPictureSide = 4096;

    static WebLimits forContent(WebContent content) {
        WebLimits limits;
        if (content == WebContent::Picture) limits.maxBytes = kPictureBytes;
        return limits;
    }
};

} // namespace strike
