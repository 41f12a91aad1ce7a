#pragma once
// PreferenceStore: the player's profile, a flat map from case-sensitive key to one int, float or
// string, persisted in `prefs.db` (SQLite). Reads come from memory; writes are kept in memory and
// committed together by flush(), which poll() calls about one second after the first pending
// write. Only a file SQLite reports as not a database or corrupt is moved aside (the profile then
// starts fresh, never overwriting it); a file that is busy, read-only or unreadable is left as it
// is. Main thread only.

#include "platform/prefs/PreferenceValue.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace strike {

class PreferenceDatabase;

class PreferenceStore {
public:
    // The store in `dir/prefs.db`, creating the directory and file as needed, waiting up to
    // `busyWaitMs` for locks other processes hold. Never null, and says in one log line when the
    // run's changes cannot be saved:
    // - a file it may read but not write is loaded and kept as it is;
    // - a file it could read while another process keeps it from writing is loaded, and poll()
    //   tries again each kRetryInterval to save the run's changes;
    // - a file it cannot read is left as it is and the store works from memory.
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dir,
                                                 int busyWaitMs = kOpenBusyWaitMs);
    // The same, with writes the run makes before anything else (a first run's defaults, the
    // command line's choices): `prepare` runs once on the store as loaded (or blank), before the
    // store first writes the file. A new profile's file is made holding them, so it appears with
    // all of them or not at all and they cost no commit of their own; on an existing profile they
    // are pending like any other write.
    using Prepare = std::function<void(PreferenceStore&)>;
    static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dir, const Prepare& prepare,
                                                 int busyWaitMs = kOpenBusyWaitMs);
    // A store with no file, for tests and tools; flush() always succeeds.
    static std::unique_ptr<PreferenceStore> inMemory();

    // The store game code reads and writes. Without setCurrent() (or after the current store is
    // destroyed) this is an in-memory store created on first use.
    static PreferenceStore& current();
    // Non-owning; the store must outlive its use as current, or clear itself by being destroyed.
    static void setCurrent(PreferenceStore* store);

    // Flushes pending writes.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Each read returns `def` when the key is absent or holds a value of another type.
    int getInt(std::string_view key, int def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // Each write replaces the key's value and type. setFloat ignores NaN (SQLite cannot store it)
    // with a warning.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Commits every pending write in one transaction. On failure logs why, keeps the writes pending
    // and returns false; a later flush or poll retries.
    bool flush();
    // Called once per frame: flushes when the oldest pending write is kCommitDelay seconds old (and,
    // after a failed flush, at most once per kCommitDelay); while another process keeps the file
    // from being written, tries again each kRetryInterval.
    void poll();
    // True while some write has not been committed: at exit, the run's changes were not saved.
    bool dirty() const { return dirty_; }

    // Seconds on a monotonic clock, used by poll(); defaults to std::chrono::steady_clock.
    void setClock(std::function<double()> now);

    // dir/prefs.db, or empty for an in-memory store.
    const std::filesystem::path& path() const { return path_; }

    static constexpr double kCommitDelay = 1.0;   // seconds
    static constexpr double kRetryInterval = 1.0; // seconds
    static constexpr int kOpenBusyWaitMs = 3000;

private:
    explicit PreferenceStore(std::filesystem::path path);

    // Reads the file (moving a damaged one aside); false when the run works from memory only.
    bool load(int busyWaitMs);
    bool attachWriter(int busyWaitMs);
    void write(std::string_view key, PreferenceValue value);
    void touch();
    void markDirty(std::string_view key);
    const PreferenceValue* find(std::string_view key) const;

    std::filesystem::path path_;
    std::unique_ptr<PreferenceDatabase> database_; // null for in-memory stores and unusable profiles
    bool retryWriter_ = false;                     // read, but busy for writing: poll() tries again
    double retryAt_ = 0.0;
    PreferenceMap values_;
    std::size_t loaded_ = 0;   // rows the file gave at open, for the log
    PreferenceKeys dirtyKeys_; // written or deleted since the last commit
    bool clearAll_ = false;    // deleteAll() since the last commit: the commit first empties the table
    bool dirty_ = false;
    double dueAt_ = 0.0; // clock time at which poll() flushes
    std::function<double()> now_;
};

} // namespace strike
