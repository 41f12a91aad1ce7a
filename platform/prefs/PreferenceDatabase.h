#pragma once
// PreferenceDatabase: the SQLite side of PreferenceStore. Checks prefs.db and loads its
// rows, and commits batches of changes in one transaction. It never moves or deletes files (beyond
// the temporary file a new profile is built in); deciding what to do with a damaged file is the
// store's job.

#include "platform/prefs/PreferenceValue.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace strike {

class PreferenceDatabase {
public:
    // What stands in the way of using the file, if anything.
    enum class Problem {
        None,
        // SQLite reports the file as not a database or corrupt, or it is not a file: it needs
        // moving aside.
        Damaged,
        // Another connection holds a lock we need; the file is fine. Worth trying again.
        Busy,
        // The file or its folder cannot be read or written by this process (permissions, a
        // read-only file system, an I/O error): it is left exactly as it is.
        Inaccessible,
    };

    struct ReadResult {
        Problem problem = Problem::None;
        PreferenceMap values; // every usable row, when problem is None
        std::string reason;   // why, when problem is not None
    };

    // Reads every usable row of `file` through a read-only connection, after PRAGMA quick_check
    // and a check that the prefs table can be used; never writes, never takes an exclusive lock,
    // so other readers and writers may keep the file open. A missing file reads as empty. Rows
    // with an unknown kind or a value of the wrong type are skipped with a warning. Waits up to
    // `busyTimeoutMs` for a lock another process holds.
    static ReadResult read(const std::filesystem::path& file, int busyTimeoutMs);

    struct WriterResult {
        Problem problem = Problem::None;
        std::unique_ptr<PreferenceDatabase> database; // set only when problem is None
        std::string reason;
        bool createdWithRows = false; // the file was absent and is now made holding `rows`
    };

    // Opens `file` for writing, switches it to WAL with synchronous=FULL and creates the prefs
    // table if missing. An absent file is made through PreferenceFileBuilder holding `rows` when
    // it can, else created in place (empty) as SQLite does. Call only after read() found the file
    // usable.
    static WriterResult openWriter(const std::filesystem::path& file, int busyTimeoutMs,
                                   const PreferenceMap& rows = {});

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
    // `name` is what SQLite opens (the file's path, or a URI naming it); `file` is what messages show.
    static std::unique_ptr<PreferenceDatabase> connect(const std::filesystem::path& file,
                                                       const std::string& name, int flags, int busyTimeoutMs,
                                                       Status& status);
    Status checkAndLoad(PreferenceMap& values);
    Status setUp();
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
