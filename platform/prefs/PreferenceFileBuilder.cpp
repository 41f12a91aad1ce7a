#include "platform/prefs/PreferenceFileBuilder.h"

#include "platform/prefs/PreferenceValueBinder.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <variant>

namespace strike {

namespace {

using Outcome = PreferenceFileBuilder::Outcome;
using Result = PreferenceFileBuilder::Result;

// Attempts at a free temporary name before giving up (a name is only taken by a process that was
// killed while it built a profile here, or by one building it right now).
constexpr int kNameAttempts = 8;

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The temporary file while it is being built: closed and removed however the build ends.
struct TemporaryFile {
    std::string path;
    int fd = -1;
    ~TemporaryFile() {
        if (fd >= 0) close(fd);
        if (!path.empty()) unlink(path.c_str());
    }
};

// Creates `<file>.new-<pid>-<n>` that did not exist before, with the permissions SQLite gives a
// database it creates (0644 less the umask).
bool createTemporary(const std::filesystem::path& file, TemporaryFile& temp, std::string& reason) {
    const std::string stem = file.string() + ".new-" + std::to_string(static_cast<long>(getpid())) + "-";
    for (int n = 0; n < kNameAttempts; ++n) {
        const std::string name = stem + std::to_string(n);
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            temp.fd = fd;
            temp.path = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    reason = systemError("cannot create a temporary file beside it");
    return false;
}

// Runs `sql`; the first column of its first row goes to `out` when given.
bool run(sqlite3* db, const char* sql, std::string& reason, std::string* out = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && out) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        *out = text ? text : "";
    }
    const bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) reason = std::string(sql) + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return ok;
}

// Inserts every row; the table is empty and the keys of a map are unique.
bool insertRows(sqlite3* db, const PreferenceMap& rows, std::string& reason) {
    if (rows.empty()) return true;
    sqlite3_stmt* insert = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &insert,
                                nullptr);
    for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
        const auto& [key, value] = *it;
        rc = sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 2, static_cast<int>(value.index()));
        if (rc == SQLITE_OK) rc = std::visit(PreferenceValueBinder{insert}, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        if (rc == SQLITE_OK) rc = sqlite3_reset(insert);
    }
    if (rc != SQLITE_OK) reason = std::string("writing the first rows: ") + sqlite3_errmsg(db);
    sqlite3_finalize(insert);
    return rc == SQLITE_OK;
}

// Writes the table, its rows and the WAL flag into the empty file at `path`. Nobody else knows the
// file, so no journal is kept and nothing is synced; the caller syncs the whole file once.
bool fill(const std::string& path, const char* createTableSql, const PreferenceMap& rows,
          std::string& reason) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        reason =
            std::string("cannot open the temporary file: ") + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    std::string mode;
    bool ok = run(db, "PRAGMA journal_mode = OFF", reason) && run(db, "PRAGMA synchronous = OFF", reason) &&
              run(db, "BEGIN", reason) && run(db, createTableSql, reason) && insertRows(db, rows, reason) &&
              run(db, "COMMIT", reason) && run(db, "PRAGMA journal_mode = WAL", reason, &mode);
    if (ok && mode != "wal") {
        reason = "WAL is not available here (journal mode '" + mode + "')";
        ok = false;
    }
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        reason = "cannot close the temporary file";
        ok = false;
    }
    return ok;
}

// Makes the folder's entries durable. A failure is not fatal: the file is in place either way,
// and SQLite syncs the folder again when the first commit creates the WAL beside it.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

Result PreferenceFileBuilder::build(const std::filesystem::path& file, const char* createTableSql,
                                    const PreferenceMap& rows) {
    Result result;
    TemporaryFile temp;
    if (!createTemporary(file, temp, result.reason) || !fill(temp.path, createTableSql, rows, result.reason))
        return result;
    if (fdatasync(temp.fd) != 0) {
        result.reason = systemError("cannot sync the temporary file");
        return result;
    }
    // link() refuses an existing name, so a profile another process made meanwhile is never replaced.
    if (link(temp.path.c_str(), file.c_str()) != 0) {
        if (errno == EEXIST)
            result.outcome = Outcome::AlreadyThere;
        else
            result.reason = systemError("cannot give the new file its name");
        return result;
    }
    unlink(temp.path.c_str());
    temp.path.clear();
    syncFolder(file.parent_path());
    result.outcome = Outcome::Built;
    return result;
}

} // namespace strike
