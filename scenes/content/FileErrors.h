#pragma once
// FileErrors: the loader's error list as seen from one content file: every report carries the
// file's name, so the readers only name the field. Lives for the reading of that file.

#include "scenes/content/ContentError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

class FileErrors {
public:
    FileErrors(std::string file, std::vector<ContentError>& errors)
        : file_(std::move(file)), errors_(errors) {}

    void report(std::string field, std::string message) {
        errors_.push_back({file_, std::move(field), std::move(message)});
    }
    const std::string& file() const { return file_; }
    // All errors of the pass so far, of every file; compare two readings to see whether a step failed.
    std::size_t total() const { return errors_.size(); }

private:
    std::string file_;
    std::vector<ContentError>& errors_;
};

// JSON paths: fieldPath("spawners[2]", "position") is "spawners[2].position"; a field of the root
// is just its name. indexPath("spawners", 2) is "spawners[2]".
std::string fieldPath(std::string_view parent, std::string_view key);
std::string indexPath(std::string_view parent, std::size_t index);

} // namespace strike
