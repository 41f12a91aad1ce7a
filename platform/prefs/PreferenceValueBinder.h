#pragma once
// Binds a preference value to parameter 3 of a prepared insert or upsert, in the SQLite type of
// its kind (internal to platform/prefs; the value columns are key, kind, value).

#include <sqlite3.h>
#include <string>

namespace strike {

struct PreferenceValueBinder {
    sqlite3_stmt* statement;
    int operator()(int v) const { return sqlite3_bind_int(statement, 3, v); }
    int operator()(float v) const { return sqlite3_bind_double(statement, 3, static_cast<double>(v)); }
    int operator()(const std::string& v) const {
        return sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
    }
};

} // namespace strike
