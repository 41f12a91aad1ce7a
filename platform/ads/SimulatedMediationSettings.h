#pragma once
// SimulatedMediationSettings: how the simulated network behaves. Times are real (unscaled)
// seconds, so the network goes on while the game's time scale is 0.

#include <string>

namespace strike {

struct SimulatedMediationSettings {
    bool fill = true;                      // false: the network never has a video to show
    float availableAfter = 2.f;            // from init until the first video has loaded [0, 600]
    float reloadAfter = 2.f;               // from the end of a video until the next has loaded [0, 600]
    float videoSeconds = 5.f;              // length of a video (0, 120]
    std::string title = "Sponsored video"; // headline shown over the video
};

} // namespace strike
