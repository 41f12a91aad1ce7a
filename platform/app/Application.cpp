/*
 * Keeps process-wide application state in file-scope variables: the headless flag, the quit flags
 * and listeners, and the ids of started xdg-open processes. openAddress checks an address, then
 * either only logs it when headless or collects finished children and starts xdg-open. quit
 * flushes preferences, marks the quit, tells the listeners once and last asks a current engine to
 * stop; resetQuit allows another round.
 */
#include "platform/app/Application.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace strike {

namespace {
bool gHeadless = false;
bool gQuit = false;
bool gQuitNotified = false;
std::vector<pid_t> gChildren;

struct QuitListener {
    int id;
    std::function<void()> fn;
};
std::vector<QuitListener>& quitListeners() {
    static std::vector<QuitListener> listeners;
    return listeners;
}
int gNextQuitListener = 1;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

const char* Application::platformName(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    }
    return "Unknown";
}

void Application::setHeadless(bool headless) { gHeadless = headless; }
bool Application::headless() { return gHeadless; }

bool Application::isSafeWebAddress(std::string_view url) {
    if (url.empty() || url.front() == '-') return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (startsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    return !rest.empty() && rest.front() != '/';
}

bool Application::openAddress(std::string_view url) {
    if (!isSafeWebAddress(url)) {
        Log::warning("Application::openAddress: refused '", url, "' (only http and https addresses open)");
        return false;
    }
    if (gHeadless) {
        Log::info("Application::openAddress: ", url, " (headless: not opened)");
        return true;
    }
    reapChildren();
    // A string_view need not end in a null byte, and argv needs writable, terminated text.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    pid_t pid = 0;
    // Failure comes back as the return value, not in errno. Success means the process started, not
    // that a page opened.
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("Application::openAddress: could not start xdg-open for ", url, " (error ", rc, ")");
        return false;
    }
    gChildren.push_back(pid);
    Log::info("Application::openAddress: ", url);
    return true;
}

void Application::reapChildren() {
    // waitpid gives 0 only while the child still runs; a finished child, or an error such as no
    // such child, drops the id.
    std::erase_if(gChildren, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void Application::quit() {
    PreferenceStore::current().flush();
    gQuit = true;
    notifyQuitting();
    if (Engine* engine = Engine::current()) engine->requestQuit();
}

bool Application::quitRequested() { return gQuit; }
void Application::resetQuit() {
    gQuit = false;
    gQuitNotified = false;
}

int Application::addQuitListener(std::function<void()> listener) {
    // Ids start at 1, so 0 can stand for no listener.
    if (!listener) return 0;
    quitListeners().push_back({gNextQuitListener, std::move(listener)});
    return gNextQuitListener++;
}

void Application::removeQuitListener(int id) {
    std::erase_if(quitListeners(), [id](const QuitListener& l) { return l.id == id; });
}

void Application::notifyQuitting() {
    if (gQuitNotified) return;
    // Set before the calls, so a listener that calls quit() doesn't start a second round.
    gQuitNotified = true;
    // Listeners may remove themselves meanwhile: tell a copy, skipping those already removed.
    const std::vector<QuitListener> told = quitListeners();
    // The copy also keeps a running function alive when its listener removes itself; listeners
    // added meanwhile aren't told.
    for (const QuitListener& l : told) {
        auto& live = quitListeners();
        if (std::any_of(live.begin(), live.end(), [&](const QuitListener& x) { return x.id == l.id; }))
            l.fn();
    }
}

} // namespace strike
