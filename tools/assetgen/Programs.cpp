/*
 * Looks up a program in the PATH folders, starts it directly and blocks until it ends, turning
 * each outcome into text that is empty on success. Failures to start or finish are returned as
 * text, while failing to make the temp folder throws.
 */
#include "Programs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace assetgen {

namespace fs = std::filesystem;

fs::path findProgram(const std::string& name) {
    // A name with a slash would point past the PATH folders, so it counts as not found.
    if (name.empty() || name.find('/') != std::string::npos) return {};
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // `<=` lets the last entry be handled even when it is empty; after it `start` is one past the
    // size and the loop ends.
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        start = end + 1;
        if (dir.empty()) continue; // an empty entry would mean the working folder: not searched
        const fs::path candidate = fs::path(dir) / name;
        std::error_code ec;
        // Folders can carry the execute bit too, hence the check for a regular file.
        if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::string runProgram(const std::vector<std::string>& args) {
    if (args.empty()) return "no program given";
    const fs::path program = findProgram(args[0]);
    if (program.empty()) return args[0] + " not found on PATH";
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself and does not report through errno.
    if (int error = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); error != 0)
        return "cannot start " + program.string() + ": " + std::strerror(error);
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR tries again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return std::string("cannot wait for it: ") + std::strerror(errno);
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "ended abnormally";
}

PrivateTempDir::PrivateTempDir() {
    std::string pattern = (fs::temp_directory_path() / "assetgen-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temp folder in " + fs::temp_directory_path().string() + ": " +
                                 std::strerror(errno));
    path_ = pattern;
}

PrivateTempDir::~PrivateTempDir() {
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

} // namespace assetgen
