#include "platform/prefs/PreferenceDatabase.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceFileBuilder.h"
#include "platform/prefs/PreferenceValueBinder.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>

namespace strike {

namespace {

// A flush waits this long for another process holding the write lock before it fails (and is
// retried later); only a second instance on the same profile ever holds it for long.
constexpr int kCommitBusyTimeoutMs = 1000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)";

// Our own code for a prefs table that exists but cannot be used (no unique key, missing columns):
// the content is unusable as a profile, like a corrupt file.
constexpr int kUnusableTable = SQLITE_CORRUPT;

// Only what SQLite says of the file's content makes it damaged; everything else (locks,
// permissions, I/O, memory, a full disk) leaves the file as it is.
PreferenceDatabase::Problem classify(int code) {
    switch (code & 0xff) {
    case SQLITE_OK:
        return PreferenceDatabase::Problem::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return PreferenceDatabase::Problem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return PreferenceDatabase::Problem::Busy;
    default:
        return PreferenceDatabase::Problem::Inaccessible;
    }
}

// An empty file (a database not written yet) or one that starts with SQLite's header string; a file
// that cannot be read here is left for SQLite to report.
bool hasDatabaseHeader(const std::filesystem::path& file) {
    static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                         'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    char start[sizeof kHeader] = {};
    in.read(start, sizeof start);
    const std::streamsize got = in.gcount();
    return got == 0 || (got == sizeof start && std::memcmp(start, kHeader, sizeof start) == 0);
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

// "file:/path/prefs.db?immutable=1", with the characters a URI reserves escaped.
std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?immutable=1";
}

const char* typeName(int type) {
    switch (type) {
    case SQLITE_INTEGER:
        return "an integer";
    case SQLITE_FLOAT:
        return "a float";
    case SQLITE_TEXT:
        return "a text";
    case SQLITE_BLOB:
        return "a blob";
    default:
        return "a null";
    }
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

// The value of the current row of `SELECT key, kind, value`, or nothing with `why` set.
std::optional<PreferenceValue> readValue(sqlite3_stmt* row, std::string& why) {
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        why = std::string("its kind is ") + typeName(sqlite3_column_type(row, 1)) + " value";
        return std::nullopt;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    if (kind < 0 || kind > 2) {
        why = "kind " + std::to_string(kind) + " is unknown";
        return std::nullopt;
    }
    const int type = sqlite3_column_type(row, 2);
    const int expected = kind == 0 ? SQLITE_INTEGER : kind == 1 ? SQLITE_FLOAT : SQLITE_TEXT;
    if (type != expected) {
        why = "kind " + std::to_string(kind) + " holds " + typeName(type) + " value";
        return std::nullopt;
    }
    if (kind == 0) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            why = "integer " + std::to_string(v) + " does not fit 32 bits";
            return std::nullopt;
        }
        return PreferenceValue(static_cast<int>(v));
    }
    if (kind == 1) {
        const double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) {
            std::ostringstream text;
            text << "float " << v << " does not fit 32 bits";
            why = text.str();
            return std::nullopt;
        }
        return PreferenceValue(static_cast<float>(v));
    }
    return PreferenceValue(columnText(row, 2));
}

} // namespace

void PreferenceDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferenceDatabase::PreferenceDatabase(sqlite3* connection, std::filesystem::path file)
    : connection_(connection), file_(std::move(file)) {}

PreferenceDatabase::~PreferenceDatabase() {
    // Statements must be finalized before the connection closes.
    for (Statement* s : {&select_, &upsert_, &erase_, &eraseAll_, &begin_, &commit_, &rollback_})
        s->reset();
    sqlite3_close(connection_);
}

PreferenceDatabase::ReadResult PreferenceDatabase::read(const std::filesystem::path& file,
                                                        int busyTimeoutMs) {
    ReadResult result;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return result; // a new profile
    if (!std::filesystem::is_regular_file(status)) {
        result.problem = Problem::Damaged;
        result.reason = "cannot open: not a regular file";
        return result;
    }
    if (!hasDatabaseHeader(file)) {
        // Told before SQLite opens it, so not even the sidecars beside it are touched.
        result.problem = Problem::Damaged;
        result.reason = "file is not a database";
        return result;
    }
    Status s;
    if (std::unique_ptr<PreferenceDatabase> checker =
            connect(file, file.string(), SQLITE_OPEN_READONLY, busyTimeoutMs, s))
        s = checker->checkAndLoad(result.values);
    if ((s.code & 0xff) == SQLITE_READONLY && !std::filesystem::exists(withSuffix(file, "-wal"), ec)) {
        // A WAL profile in a read-only folder: SQLite cannot create the -shm index it reads through.
        // With no -wal beside it the main file holds everything, and nobody can add a -wal there,
        // so it is read as an unchanging file.
        result.values.clear();
        if (std::unique_ptr<PreferenceDatabase> checker =
                connect(file, immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, busyTimeoutMs, s))
            s = checker->checkAndLoad(result.values);
    }
    if (s.code != SQLITE_OK) {
        result.problem = classify(s.code);
        result.reason = s.reason;
        result.values.clear();
    }
    return result;
}

PreferenceDatabase::WriterResult PreferenceDatabase::openWriter(const std::filesystem::path& file,
                                                                int busyTimeoutMs,
                                                                const PreferenceMap& rows) {
    WriterResult result;
    // A new profile is made whole under another name first (see PreferenceFileBuilder); when that
    // cannot be done here, SQLite creates it in place below as it always could.
    std::error_code ec;
    bool built = false;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        built = PreferenceFileBuilder::build(file, kCreateTable, rows).outcome ==
                PreferenceFileBuilder::Outcome::Built;
    Status s;
    std::unique_ptr<PreferenceDatabase> database =
        connect(file, file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs, s);
    if (database && sqlite3_db_readonly(database->connection_, "main") == 1)
        s = {SQLITE_READONLY, "cannot write: the file is read-only to this process"};
    else if (database)
        s = database->setUp();
    if (s.code != SQLITE_OK) {
        // The file passed the read check: whatever fails now is not its content's fault.
        result.problem = classify(s.code) == Problem::Busy ? Problem::Busy : Problem::Inaccessible;
        result.reason = s.reason;
        return result;
    }
    sqlite3_busy_timeout(database->connection_, kCommitBusyTimeoutMs);
    result.database = std::move(database);
    result.createdWithRows = built;
    return result;
}

std::unique_ptr<PreferenceDatabase> PreferenceDatabase::connect(const std::filesystem::path& file,
                                                                const std::string& name, int flags,
                                                                int busyTimeoutMs, Status& status) {
    sqlite3* connection = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &connection, flags, nullptr);
    if (rc != SQLITE_OK) {
        status = {rc, std::string("cannot open: ") +
                          (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(rc))};
        sqlite3_close(connection);
        return nullptr;
    }
    sqlite3_extended_result_codes(connection, 1);
    sqlite3_busy_timeout(connection, busyTimeoutMs);
    status = {};
    return std::unique_ptr<PreferenceDatabase>(new PreferenceDatabase(connection, file));
}

PreferenceDatabase::Status PreferenceDatabase::checkAndLoad(PreferenceMap& values) {
    // A read-only connection that does not checkpoint on close: the file stays byte for byte as it
    // was, so a damaged one can be moved aside exactly as found. No exclusive lock either: another
    // game or an sqlite3 shell may hold the profile open meanwhile.
    sqlite3_db_config(connection_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string text;
    if (Status s = queryText("PRAGMA quick_check", text); s.code) return s;
    if (text != "ok") {
        // SQLite's report spans lines; the log keeps one line per message.
        for (char& c : text)
            if (c == '\n') c = ' ';
        return {SQLITE_CORRUPT, "quick_check: " + text};
    }
    if (Status s =
            queryText("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", text);
        s.code)
        return s;
    if (text == "0") return {};
    if (Status s = prepareStatements(); s.code) return s;
    return loadRows(values);
}

PreferenceDatabase::Status PreferenceDatabase::setUp() {
    // WAL keeps every committed transaction through a kill; synchronous=FULL through a power cut.
    std::string text;
    if (Status s = queryText("PRAGMA journal_mode = WAL", text); s.code) return s;
    if (text != "wal")
        Log::warning("PreferenceStore::open: '", file_.string(), "' stays in journal mode '", text,
                     "' (WAL unavailable)");
    if (Status s = queryText("PRAGMA synchronous = FULL", text); s.code) return s;
    if (Status s = queryText(kCreateTable, text); s.code) return s;
    return prepareStatements();
}

PreferenceDatabase::Status PreferenceDatabase::prepareStatements() {
    // Preparing also checks that an existing table is usable: the upsert needs `key` to be unique.
    const std::pair<Statement*, const char*> statements[] = {
        {&select_, "SELECT key, kind, value FROM prefs"},
        {&upsert_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(connection_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // A plain error here is the table's shape; anything else (memory, I/O) is reported as is.
        if (rc != SQLITE_OK) {
            Status s = fail(rc, "unusable prefs table");
            if ((rc & 0xff) == SQLITE_ERROR) s.code = kUnusableTable;
            return s;
        }
        statement->reset(raw);
    }
    return {};
}

PreferenceDatabase::Status PreferenceDatabase::loadRows(PreferenceMap& values) {
    sqlite3_stmt* row = select_.get();
    int rc;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            Log::warning("PreferenceStore::open: skipped a row in '", file_.string(), "': its key is ",
                         typeName(sqlite3_column_type(row, 0)), " value");
            continue;
        }
        std::string key = columnText(row, 0);
        std::string why;
        if (std::optional<PreferenceValue> value = readValue(row, why))
            values.insert_or_assign(std::move(key), std::move(*value));
        else
            Log::warning("PreferenceStore::open: skipped key '", key, "' in '", file_.string(), "': ", why);
    }
    const Status status = rc == SQLITE_DONE ? Status{} : fail(rc, "reading prefs");
    sqlite3_reset(row);
    return status;
}

PreferenceDatabase::CommitResult PreferenceDatabase::commit(bool deleteAllFirst, const PreferenceKeys& keys,
                                                            const PreferenceMap& values) {
    const Status status = apply(deleteAllFirst, keys, values);
    if (status.code == SQLITE_OK) return {true, {}};
    if (!sqlite3_get_autocommit(connection_)) step(rollback_.get(), "rollback");
    return {false, status.reason};
}

PreferenceDatabase::Status PreferenceDatabase::apply(bool deleteAllFirst, const PreferenceKeys& keys,
                                                     const PreferenceMap& values) {
    if (Status s = step(begin_.get(), "begin"); s.code) return s;
    if (deleteAllFirst)
        if (Status s = step(eraseAll_.get(), "delete all"); s.code) return s;
    for (const std::string& key : keys) {
        const auto it = values.find(key);
        const Status s =
            it == values.end() ? write(erase_.get(), key, nullptr) : write(upsert_.get(), key, &it->second);
        if (s.code) return s;
    }
    return step(commit_.get(), "commit");
}

PreferenceDatabase::Status PreferenceDatabase::write(sqlite3_stmt* statement, const std::string& key,
                                                     const PreferenceValue* value) {
    // SQLITE_STATIC: the strings outlive the step, and step() clears the bindings afterwards.
    int rc = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value && rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, static_cast<int>(value->index()));
    if (value && rc == SQLITE_OK) rc = std::visit(PreferenceValueBinder{statement}, *value);
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(statement);
        return fail(rc, "binding key");
    }
    return step(statement, "writing key");
}

PreferenceDatabase::Status PreferenceDatabase::step(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    const Status status = rc == SQLITE_DONE || rc == SQLITE_ROW ? Status{} : fail(rc, what);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return status;
}

PreferenceDatabase::Status PreferenceDatabase::queryText(const char* sql, std::string& out) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(connection_, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return fail(rc, sql);
    const Statement statement(raw);
    const int stepped = sqlite3_step(raw);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) return fail(stepped, sql);
    out = stepped == SQLITE_ROW ? columnText(raw, 0) : std::string();
    return {};
}

PreferenceDatabase::Status PreferenceDatabase::fail(int code, const char* what) const {
    return {code == SQLITE_OK ? SQLITE_ERROR : code, std::string(what) + ": " + sqlite3_errmsg(connection_)};
}

} // namespace strike
