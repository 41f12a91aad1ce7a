#pragma once
// AdPlacement: the record a network hands over with a granted reward: where the video was shown
// and what the network says it pays. The game pays its own completion action and does not read it.

#include <string>

namespace strike {

struct AdPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "Reward";
    int rewardAmount = 1;
};

} // namespace strike
