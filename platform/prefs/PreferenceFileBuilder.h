#pragma once
// PreferenceFileBuilder: a new profile's prefs.db made whole before anyone can open it. The table,
// its first rows and the WAL flag are written under a temporary name beside the file, with no
// journal, and synced once; the file then takes its name only if nothing has that name yet, and the folder is
// synced. A process killed meanwhile leaves no prefs.db at all (at worst a stray temporary file),
// never a half-made one, and the set-up costs two syncs instead of the seven of making the file
// in place through a rollback journal and then the WAL.

#include "platform/prefs/PreferenceValue.h"

#include <filesystem>
#include <string>

namespace strike {

class PreferenceFileBuilder {
public:
    enum class Outcome {
        Built,        // `file` is a new profile in WAL mode holding exactly the given rows
        AlreadyThere, // something took the name first; it is left exactly as it is
        Failed,       // nothing was made (see `reason`); the caller may create the file in place
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        std::string reason;
    };

    // Builds the profile `file` with the table `createTableSql` holding `rows`, each as the store
    // commits it (key, kind, value). Never replaces or changes an existing file, and removes its
    // temporary file however it ends.
    static Result build(const std::filesystem::path& file, const char* createTableSql,
                        const PreferenceMap& rows = {});
};

} // namespace strike
