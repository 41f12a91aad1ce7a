// How the replay driver speaks of the download fuzz targets (feed and picture): they check each
// input themselves and abort on a fault, and do not count what they accept.

#include "tools/fuzz/FuzzReplay.h"

namespace strike {

const FuzzReplayReport kFuzzReplayReport{"download fuzz replay", "no fault"};

} // namespace strike
