#pragma once
// UIPopupType: what a popup request shows besides its title and description.

namespace strike {

enum class UIPopupType {
    OneButtonPopup = 0, // one button, pair 0 of the request
    TwoButtonPopup = 1, // two buttons, pairs 0 and 1
    LoadingPopup = 2,   // no buttons: a notice that something is under way
};

} // namespace strike
