#pragma once
// AdsRecord: ads.json, the advertising network's settings as the game ships them: the
// application's key with the network and how the simulated network behaves.

#include "platform/ads/SimulatedMediationSettings.h"

#include <string>

namespace strike {

struct AdsRecord {
    std::string appKey;                 // handed to the network when the advertising manager starts it
    SimulatedMediationSettings network; // fill, load delays, video length, headline
};

} // namespace strike
