// libFuzzer target: any bytes as a downloaded picture. Decoding must never crash, hang or leak;
// a picture it accepts is PNG or JPEG within the download limit on each side, with every pixel.

#include "platform/ui/Texture.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {
constexpr int kMaxSide = 4096; // the limit downloads use
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    strike::TextureDecodeResult result = strike::Texture::tryDecode(std::span(data, size), "fuzz", kMaxSide);
    if (!result.texture) {
        if (result.error.empty()) std::abort(); // a refusal always says why
        return 0;
    }
    const strike::Texture& t = *result.texture;
    if (t.width() < 1 || t.height() < 1 || t.width() > kMaxSide || t.height() > kMaxSide) std::abort();
    if (t.pixels().size() != std::size_t(t.width()) * std::size_t(t.height()) * 4) std::abort();
    return 0;
}
