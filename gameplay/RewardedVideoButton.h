#pragma once
// RewardedVideoButton: keeps a button that pays for a rewarded video (the result panel's double
// reward) pressable exactly while the advertising manager has a video to show, so it turns on
// once the network reports one and off while a video plays or the next one loads. Once the
// reward it offers has been paid it stays off. Without an advertising manager the button keeps
// whatever state it was given.

#include "platform/core/Component.h"

namespace strike {

class RewardedVideoButton : public Component {
public:
    RewardedVideoButton() = default;
    RewardedVideoButton(const RewardedVideoButton& other) = default;

    // The reward was paid: the button is not pressable again.
    void spend();
    bool spent() const { return spent_; }

protected:
    void update() override;

private:
    bool spent_ = false;
};

} // namespace strike
