#pragma once
// A one-pixel sprite for tests that only compare which picture an image shows.

#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

#include <memory>
#include <string>

namespace strike::test {

inline std::shared_ptr<const Sprite> testSprite(std::string name) {
    return Sprite::create(Texture::fromPixels(1, 1, std::vector<std::uint8_t>(4, 255), std::move(name)));
}

} // namespace strike::test
