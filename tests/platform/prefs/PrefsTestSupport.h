#pragma once
// Shared by the preference store tests: a temporary profile directory, direct SQLite access to a
// database file (to build damaged files and to see what was really committed), file helpers.

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/QuietLog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace strike::test {

namespace fs = std::filesystem;

// A fresh directory under the system temp dir, removed with everything in it.
struct TempDir {
    TempDir() {
        std::random_device entropy;
        path = fs::temp_directory_path() /
               ("strike-prefs-" + std::to_string(entropy()) + std::to_string(entropy()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

// A connection of the test's own; failures are test failures.
class RawDatabase {
public:
    explicit RawDatabase(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
            ADD_FAILURE() << "open " << file << ": " << error();
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << error();
    }
    // The columns of the first row joined by '|', or "<none>" when there is no row.
    std::string row(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << error();
            return "<error>";
        }
        std::string out = "<none>";
        if (sqlite3_step(statement) == SQLITE_ROW) {
            out.clear();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                if (c) out += '|';
                out += text ? text : "NULL";
            }
        }
        sqlite3_finalize(statement);
        return out;
    }

private:
    std::string error() const { return db_ ? sqlite3_errmsg(db_) : "no connection"; }
    sqlite3* db_ = nullptr;
};

// A path the way the store's log lines show it: 'path'.
inline std::string quoted(const fs::path& path) {
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes)
        b = static_cast<char>(rng() & 0xff);
    return bytes;
}

// Paths in `dir` whose name starts with "prefs.db.corrupt-" and that are not sidecars.
inline std::vector<fs::path> movedAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool sidecar = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.starts_with("prefs.db.corrupt-") && !sidecar) found.push_back(entry.path());
    }
    return found;
}

// A temp profile directory and a quiet log that starts empty.
class PrefsFileTest : public ::testing::Test {
protected:
    std::unique_ptr<PreferenceStore> open() { return PreferenceStore::open(dir.path); }
    fs::path file() const { return dir.path / "prefs.db"; }

    QuietLog quiet;
    TempDir dir;
};

} // namespace strike::test
