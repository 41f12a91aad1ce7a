#pragma once
// Running outside programs (the speech synthesizer) safely: the program is found on PATH and
// started with an argument vector, never through a shell, so no manifest text is ever parsed as
// a command; its files go to a temp folder only this run can use.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The full path of executable `name` on PATH, or empty when there is none.
std::filesystem::path findProgram(const std::string& name);

// Runs args[0] (looked up on PATH) with the rest as its arguments and waits for it. Empty when it
// exited with 0, else what went wrong ("not found on PATH", "exit code 1", ...).
std::string runProgram(const std::vector<std::string>& args);

// A new folder under the system temp folder, readable only by this user (mkdtemp), removed with
// everything in it when the object goes. Throws std::runtime_error when it cannot be made.
class PrivateTempDir {
public:
    PrivateTempDir();
    ~PrivateTempDir();
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace assetgen
