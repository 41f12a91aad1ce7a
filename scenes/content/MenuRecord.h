#pragma once
// MenuRecord: menu.json, what the menu scene's screens take from content: the web addresses the
// main menu opens, the app store's host for the rating page, and the range of the settings
// screen's look-sensitivity slider (the stored value is the slider's; the mission's look turns it
// into value x 2.5 + 0.5).

#include <string>

namespace strike {

struct MenuRecord {
    std::string privacyPolicyAddress; // https only
    std::string moreGamesAddress;     // https only
    std::string
        storeHost; // a host name; the rating page is https://<host>/store/apps/details?id=<identifier>
    float sensitivityMin = 0.1f;
    float sensitivityMax = 1.f;
};

} // namespace strike
