#pragma once
// PreferenceDatabase: the SQLite side of PreferenceStore. Opens and checks prefs.db, loads its
// rows, and commits batches of changes in one transaction. It never moves or deletes files;
// deciding what to do with a damaged file is the store's job.

#include "platform/prefs/PreferenceValue.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace strike {

class PreferenceDatabase {
public:
    enum class OpenStatus {
        Ok,
        // The file cannot be opened or read, or its content is unusable: it needs moving aside.
        Damaged,
        // The file may be fine but cannot be used right now (locked by another process, out of
        // memory, disk full): leave it alone.
        Unavailable,
    };

    struct OpenResult {
        OpenStatus status = OpenStatus::Unavailable;
        std::unique_ptr<PreferenceDatabase> database; // set only when status is Ok
        PreferenceMap values;                         // the usable rows, when status is Ok
        std::string reason;                           // why, when status is not Ok
    };

    // Opens (creating if absent) the database at `file`, checks it with PRAGMA quick_check and
    // loads every usable row without writing anything; then switches it to WAL with
    // synchronous=FULL and creates the prefs table if missing. Rows with an unknown kind or a value
    // of the wrong type are skipped with a warning.
    static OpenResult open(const std::filesystem::path& file);

    struct CommitResult {
        bool ok = false;
        std::string reason; // SQLite's message, when not ok
    };

    // Applies, in one transaction: when `deleteAllFirst`, removal of every row; then for each key
    // in `keys` an upsert of its value in `values`, or a delete when `values` has no such key.
    // On failure nothing is applied.
    CommitResult commit(bool deleteAllFirst, const PreferenceKeys& keys, const PreferenceMap& values);

    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    PreferenceDatabase(sqlite3* connection, std::filesystem::path file);

    struct Status {
        int code = 0; // SQLite result code; 0 (SQLITE_OK) on success
        std::string reason;
    };
    static std::unique_ptr<PreferenceDatabase> connect(const std::filesystem::path& file, Status& status);
    Status checkAndLoad(PreferenceMap& values, bool& hasTable);
    Status setUp(bool hasTable);
    Status prepareStatements();
    Status loadRows(PreferenceMap& values);
    Status apply(bool deleteAllFirst, const PreferenceKeys& keys, const PreferenceMap& values);
    Status write(sqlite3_stmt* statement, const std::string& key, const PreferenceValue* value);
    Status step(sqlite3_stmt* statement, const char* what);
    Status queryText(const char* sql, std::string& out);
    Status fail(int code, const char* what) const;

    sqlite3* connection_ = nullptr;
    std::filesystem::path file_;
    Statement select_, upsert_, erase_, eraseAll_, begin_, commit_, rollback_;
};

} // namespace strike
