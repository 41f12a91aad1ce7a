/*
 * Filters, prints and keeps log lines in one shared state that is built on first use, so logging
 * works even during static initialisation. Searches see only what write kept: lines under the
 * level or already pushed out are not found.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace strike {

namespace {
struct LogState {
    std::deque<LogLine> lines;
    LogLevel level = LogLevel::Info;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, std::string text) {
    LogState& s = state();
    if (level < s.level) return;
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", levelName(level), text.c_str());
    // Drops the oldest line before adding, so the 4097th message pushes out the first.
    if (s.lines.size() >= kMaxKept) s.lines.pop_front();
    s.lines.push_back({level, std::move(text)});
}

void Log::setLevel(LogLevel level) { state().level = level; }
void Log::setEcho(bool echo) { state().echo = echo; }
LogLevel Log::level() { return state().level; }
bool Log::echo() { return state().echo; }
// Refers to the live container, so later writes and clear show through it.
const std::deque<LogLine>& Log::lines() { return state().lines; }
void Log::clear() { state().lines.clear(); }

bool Log::contains(std::string_view fragment) { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
std::size_t Log::count(std::string_view fragment) {
    std::size_t n = 0;
    for (const LogLine& line : state().lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

} // namespace strike
