#pragma once
// InputSource: a device backend polled by Input once per frame at the start of the input phase
// (before the UI event pass). It reports what happened since its last poll.

#include "platform/input/RawInput.h"

namespace strike {

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(RawInput& out) = 0;
};

} // namespace strike
