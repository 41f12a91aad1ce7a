#pragma once
// RectMask: clips everything below its object, drawing and touches alike, to its rectangle on
// screen. Masks nest: a graphic shows only inside every enabled mask above it. The draw list
// records each graphic's clip rectangle; renderers cut what they draw to it, and a touch outside
// it does not reach the graphic. The mask's own graphic, if any, is clipped to the mask too.

#include "platform/core/Component.h"

namespace strike {

class RectMask : public Component {
public:
    RectMask() { receivesFrameUpdates_ = false; }
    RectMask(const RectMask& other) = default;

protected:
    void awake() override;
};

} // namespace strike
