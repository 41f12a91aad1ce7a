#pragma once
// WatchVideoAttributes: whether a currency pack could be granted for rewarded videos, and for how
// many. Carried with every pack; the store grants no pack for videos.

namespace strike {

struct WatchVideoAttributes {
    bool isItemAvaiableOnRewardedVideo = false;
    int totalVideosCount = 0;
};

} // namespace strike
