#pragma once
// QuietLog: a guard that keeps the log off stderr for its lifetime and starts from an empty kept
// list (the lines stay readable through Log::lines() and Log::contains()); the echo setting it
// found comes back after. Hold it as a rig member declared before anything that logs, or as a local.

#include "platform/core/Log.h"

namespace strike::test {

class QuietLog {
public:
    QuietLog() : echo_(Log::echo()) {
        Log::setEcho(false);
        Log::clear();
    }
    ~QuietLog() { Log::setEcho(echo_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    bool echo_;
};

} // namespace strike::test
