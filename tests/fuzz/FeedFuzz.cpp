// libFuzzer target: any bytes as the cross-promotion feed. The reader must never crash, hang or
// leak, and whatever it keeps must be records it could read.

#include "ads/MissionFeed.h"
#include "platform/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        strike::Log::setEcho(false);
        return true;
    }();
    (void)quiet;
    strike::Log::clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<strike::MissionStats>> records = strike::readMissionFeed(text);
    // A feed that is read gives at most one record per byte; one that is not says why in the log.
    if (records && records->size() > size) std::abort();
    if (!records && strike::Log::lines().empty()) std::abort();
    return 0;
}
