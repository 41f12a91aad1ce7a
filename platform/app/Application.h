#pragma once
// Application: facts about the running game and the few things it asks of the system: opening a
// web address in the browser and quitting.

#include <functional>
#include <string>
#include <string_view>

namespace strike {

class PreferenceStore;

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

class Application {
public:
    static std::string identifier() { return "io.strikeops.game"; }
    static std::string productName() { return "Strike Ops"; }
    static RuntimePlatform platform();
    static const char* platformName(RuntimePlatform p);

    // Headless runs never start programs; opening an address is only logged.
    static void setHeadless(bool headless);
    static bool headless();

    // Opens an http or https address in the system browser (xdg-open, started with an argument
    // vector, never through a shell). Anything else (another scheme, a leading '-', control
    // characters or spaces) is refused with a log line. True when the address was accepted.
    static bool openAddress(std::string_view url);
    // The check openAddress applies, for callers that want to validate early.
    static bool isSafeWebAddress(std::string_view url);

    // Flushes the preference store, then asks the frame loop to stop after this frame.
    static void quit();
    static bool quitRequested();
    // Also re-arms the quit notice, so a test can quit again.
    static void resetQuit();

    // Listeners told once that the application is quitting (game objects that must let go of
    // global state). quit() tells them; so does the executable when its window is closed or its
    // run ends. A listener may remove itself or others while it is told. Ids start at 1.
    static int addQuitListener(std::function<void()> listener);
    static void removeQuitListener(int id);
    // Tells every quit listener, the first time only (until resetQuit).
    static void notifyQuitting();

private:
    static void reapChildren();
};

} // namespace strike
