#pragma once
// Log: one line per message, written to stderr with its level and kept in memory so tests can
// assert on exact messages. Main thread only.

#include <cstddef>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>

namespace strike {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    template <class... Args> static void debug(const Args&... args) { write(LogLevel::Debug, join(args...)); }
    template <class... Args> static void info(const Args&... args) { write(LogLevel::Info, join(args...)); }
    template <class... Args> static void warning(const Args&... args) {
        write(LogLevel::Warning, join(args...));
    }
    template <class... Args> static void error(const Args&... args) { write(LogLevel::Error, join(args...)); }

    static void write(LogLevel level, std::string text);

    // Lines below this level are neither printed nor kept. Default: Info.
    static void setLevel(LogLevel level);
    static LogLevel level();
    // Whether kept lines are also printed to stderr (tests turn this off to keep output quiet).
    static void setEcho(bool echo);
    static bool echo();

    // The kept lines, oldest first; at most kMaxKept are kept.
    static const std::deque<LogLine>& lines();
    static void clear();
    // True when some kept line contains `fragment`.
    static bool contains(std::string_view fragment);
    // Number of kept lines that contain `fragment`.
    static std::size_t count(std::string_view fragment);

    static constexpr std::size_t kMaxKept = 4096;

private:
    template <class... Args> static std::string join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

} // namespace strike
