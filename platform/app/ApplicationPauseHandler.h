#pragma once
// IApplicationPauseHandler: implemented by a component that wants to know when the application
// goes to the background (a phone's home button, a minimised window) and when it comes back.
// ApplicationLifecycle calls every active and enabled one in the running scenes.

namespace strike {

class IApplicationPauseHandler {
public:
    // true: the application was paused; false: it was resumed.
    virtual void onApplicationPause(bool paused) = 0;

protected:
    ~IApplicationPauseHandler() = default;
};

} // namespace strike
