/*
 * Keeps preferences in memory and saves them to SQLite in batches. Opening runs in a fixed order:
 * the file is read into `values_`, the caller's prepare step may change them, and only then is a
 * writer attached. Getters answer from `values_` alone; setters and deletes change it at once and
 * record what differs from the file in `dirtyKeys_`, `clearAll_` and `dirty_`. The owner must call
 * `poll` regularly, which commits once the delay has passed; `flush` commits at once, and the
 * destructor flushes what is left. When the file cannot be used, the store still works for the
 * session from memory.
 */
#include "platform/prefs/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceDatabase.h"

#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <system_error>
#include <utility>

namespace strike {

namespace fs = std::filesystem;

namespace {

// Not owned. The destructor resets it when it points at the dying store, and null makes `current`
// use the in-memory fallback.
PreferenceStore* g_current = nullptr;

// Monotonic, so setting the system clock neither hastens nor delays a commit. Only differences
// between two readings mean anything.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Appends to the whole name with no separator: `prefs.db` and `-wal` give `prefs.db-wal`, the name
// SQLite looks for.
fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Moves `file` to `<file>.corrupt-<unix time>` (adding `-2`, `-3`, ... if that name is taken) and
// each sidecar to the new name plus its suffix, so SQLite could still open the moved copy. Returns
// the new path, or an empty path with `error` set.
fs::path moveAside(const fs::path& file, std::string& error) {
    const std::string stamp = ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    fs::path target = withSuffix(file, stamp);
    // `symlink_status` does not follow links, so even a dangling link counts as a taken name. The
    // check matters because a POSIX rename silently replaces an existing file. With stamp 1000 and
    // one earlier copy, the target becomes `prefs.db.corrupt-1000-2` and its log
    // `prefs.db.corrupt-1000-2-wal`.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = withSuffix(file, stamp + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        error = "rename to '" + target.string() + "': " + ec.message();
        return {};
    }
    for (const char* sidecar : kSidecars) {
        const fs::path from = withSuffix(file, sidecar);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        // A sidecar left behind would be replayed into the fresh database.
        fs::rename(from, withSuffix(target, sidecar), ec);
        if (ec) {
            error = "moved it to '" + target.string() + "' but not '" + from.string() + "': " + ec.message();
            return {};
        }
    }
    return target;
}

} // namespace

PreferenceStore::PreferenceStore(fs::path path) : path_(std::move(path)), now_(steadySeconds) {}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dir, int busyWaitMs) {
    return open(dir, Prepare(), busyWaitMs);
}

// Returns a store even when the folder or file is unusable; such a store has no `database_`, so
// `flush` returns false while changes are pending.
std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dir, const Prepare& prepare,
                                                       int busyWaitMs) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(dir / "prefs.db"));
    std::error_code ec;
    fs::create_directories(dir, ec);
    bool writable = false;
    if (ec)
        Log::error("PreferenceStore::open: cannot create profile directory '", dir.string(), "' (",
                   ec.message(), "); settings of this session will not be saved");
    else
        writable = store->load(busyWaitMs);
    // Before the writer: a new profile's file is then made holding these writes.
    if (prepare) prepare(*store);
    // Skipped when `load` failed, so a file whose contents were never read is not written by this
    // session.
    if (writable) store->attachWriter(busyWaitMs);
    return store;
}

// The empty path marks a store without a file; `flush` and `poll` test for it.
std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(fs::path()));
}

// Returns whether a writer may be attached. A damaged file that was moved aside counts as success,
// because its name is now free for a new one.
bool PreferenceStore::load(int busyWaitMs) {
    using Problem = PreferenceDatabase::Problem;
    PreferenceDatabase::ReadResult read = PreferenceDatabase::read(path_, busyWaitMs);
    const std::string file = "'" + path_.string() + "'";
    switch (read.problem) {
    case Problem::None:
        break;
    case Problem::Damaged: {
        std::string error;
        const fs::path moved = moveAside(path_, error);
        if (moved.empty()) {
            Log::error("PreferenceStore::open: ", file, " is damaged (", read.reason,
                       ") and cannot be moved aside (", error,
                       "); it is left as it is and this run's changes ", "will not be saved");
            return false;
        }
        Log::error("PreferenceStore::open: ", file, " is damaged (", read.reason, "); moved it to '",
                   moved.string(), "' and started a fresh profile");
        break;
    }
    case Problem::Busy:
        Log::error(
            "PreferenceStore::open: ", file, " stayed locked by another process (", read.reason,
            "); it is left as it is, this run starts from a blank profile and its changes will not be saved");
        return false;
    case Problem::Inaccessible:
        Log::error(
            "PreferenceStore::open: cannot read ", file, " (", read.reason,
            "); it is left as it is, this run starts from a blank profile and its changes will not be saved");
        return false;
    }
    values_ = std::move(read.values);
    // Kept for the messages in `attachWriter`, since `values_` may have changed by then.
    loaded_ = values_.size();
    return true;
}

// Called from `open`, and again from `flush` and `poll` while `retryWriter_` is set. Only a busy
// file sets that flag; any other failure clears it and so ends the attempts for this store.
bool PreferenceStore::attachWriter(int busyWaitMs) {
    using Problem = PreferenceDatabase::Problem;
    PreferenceDatabase::WriterResult writer = PreferenceDatabase::openWriter(path_, busyWaitMs, values_);
    if (writer.problem == Problem::None) {
        database_ = std::move(writer.database);
        if (writer.createdWithRows) {
            // A new file made holding every value: nothing is pending any more.
            dirtyKeys_.clear();
            clearAll_ = false;
            dirty_ = false;
        }
        if (retryWriter_)
            Log::info("PreferenceStore: '", path_.string(),
                      "' can be written again; saving this run's changes");
        retryWriter_ = false;
        return true;
    }
    if (writer.problem == Problem::Busy) {
        // The flag is still unset on the first failure only, so repeated attempts do not repeat
        // the warning.
        if (!retryWriter_)
            Log::warning("PreferenceStore::open: '", path_.string(), "' is held by another process (",
                         writer.reason, "); loaded ", loaded_,
                         " key(s) and will keep trying to save this run's changes");
        retryWriter_ = true;
        retryAt_ = now_() + kRetryInterval;
        return false;
    }
    Log::error("PreferenceStore::open: cannot write '", path_.string(), "' (", writer.reason, "); loaded ",
               loaded_, " key(s), left the file as it is; this run's changes cannot be saved");
    retryWriter_ = false;
    return false;
}

PreferenceStore::~PreferenceStore() {
    if (g_current == this) g_current = nullptr;
    if (dirty_) flush();
}

PreferenceStore& PreferenceStore::current() {
    if (g_current) return *g_current;
    // Created on first use and kept until exit. Values written to it are not carried over to a
    // store set later.
    static const std::unique_ptr<PreferenceStore> fallback = inMemory();
    return *fallback;
}

void PreferenceStore::setCurrent(PreferenceStore* store) { g_current = store; }

// The pointer leads into `values_`, so do not keep it across a write or delete.
const PreferenceValue* PreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// No conversion between kinds: a key holding the float 2.0 read with default 7 gives 7, although
// `hasKey` is true.
int PreferenceStore::getInt(std::string_view key, int def) const {
    const PreferenceValue* v = find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
    const PreferenceValue* v = find(key);
    const float* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    const PreferenceValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(def);
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::setInt(std::string_view key, int value) { write(key, value); }

void PreferenceStore::setFloat(std::string_view key, float value) {
    // Returns before `write`, so an earlier value for the key stays and nothing becomes dirty.
    // Infinities pass.
    if (std::isnan(value)) {
        Log::warning("PreferenceStore::setFloat: ignored NaN for key '", key, "'");
        return;
    }
    write(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

// The new value may be of another kind than the old one. The key is marked even when the value is
// unchanged.
void PreferenceStore::write(std::string_view key, PreferenceValue value) {
    if (const auto it = values_.find(key); it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
    markDirty(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    // Marked even when absent from memory: the file may hold a row for it that was skipped at load.
    markDirty(key);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Earlier changes are moot once every row goes. Keys written afterwards are collected anew,
    // and the commit removes rows before it upserts: set `a`, `deleteAll`, set `b` leaves only `b`
    // in the file.
    dirtyKeys_.clear();
    clearAll_ = true;
    touch();
}

void PreferenceStore::touch() {
    // Only the first change of a batch sets the deadline, so a steady stream of writes cannot
    // postpone the commit forever.
    if (!dirty_) dueAt_ = now_() + kCommitDelay;
    dirty_ = true;
}

// Records the key, not the value, which is looked up at commit time. Setting a key twice and then
// deleting it therefore costs a single delete.
void PreferenceStore::markDirty(std::string_view key) {
    touch();
    if (dirtyKeys_.find(key) == dirtyKeys_.end()) dirtyKeys_.emplace(key);
}

// Returns true when nothing is left to save. The pending state is cleared only after a successful
// commit, so a failed batch stays whole for the next attempt. An in-memory store merely clears the
// flags.
bool PreferenceStore::flush() {
    if (!dirty_) return true;
    if (!path_.empty()) {
        // Opening said once why the profile cannot be written; a busy one may have come free.
        if (!database_ && !(retryWriter_ && attachWriter(0))) return false;
        const PreferenceDatabase::CommitResult result = database_->commit(clearAll_, dirtyKeys_, values_);
        if (!result.ok) {
            Log::error("PreferenceStore::flush: cannot commit ", dirtyKeys_.size(), " changed key(s) to '",
                       path_.string(), "' (", result.reason, "); will retry");
            // Spaces the attempts made by `poll`, which would otherwise try again on each call.
            dueAt_ = now_() + kCommitDelay;
            return false;
        }
    }
    dirtyKeys_.clear();
    clearAll_ = false;
    dirty_ = false;
    return true;
}

// Attaches with a zero wait so that a held lock does not stall the caller. `dirty_` is tested
// after attaching because a newly made file may already hold every change.
void PreferenceStore::poll() {
    if (!path_.empty() && !database_) {
        // Only a file another process holds is worth trying again; open() said why the others are not.
        if (retryWriter_ && now_() >= retryAt_ && attachWriter(0) && dirty_) flush();
        return;
    }
    if (dirty_ && now_() >= dueAt_) flush();
}

void PreferenceStore::setClock(std::function<double()> now) {
    assert(now && "PreferenceStore::setClock: pass a clock; the default steady clock needs no call");
    now_ = std::move(now);
    // Deadlines taken from the old clock mean nothing on the new one: one at 5000 would be far off
    // for a clock starting at 0. Both delays start over from now.
    if (dirty_) dueAt_ = now_() + kCommitDelay;
    if (retryWriter_) retryAt_ = now_() + kRetryInterval;
}

} // namespace strike
