/*
 * Builds the results of a refused picture: only the error text is set, while width and height stay
 * 0 and rgba stays empty.
 */
#include "platform/ui/DecodedPicture.h"

namespace strike {

DecodedPicture DecodedPicture::damaged(std::string_view reason) {
    DecodedPicture refused;
    // An empty reason still leaves readable text between the parentheses.
    refused.error = "is damaged (" + std::string(reason.empty() ? "no reason given" : reason) + ")";
    return refused;
}

DecodedPicture DecodedPicture::tooLarge(std::uint64_t width, std::uint64_t height, int maxDimension) {
    DecodedPicture refused;
    const std::string side = std::to_string(maxDimension);
    refused.error = "is " + std::to_string(width) + "x" + std::to_string(height) + ", expected at most " +
                    side + "x" + side;
    return refused;
}

} // namespace strike
