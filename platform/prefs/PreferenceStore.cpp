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

PreferenceStore* g_current = nullptr;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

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

std::unique_ptr<PreferenceStore> PreferenceStore::open(const fs::path& dir) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(dir / "prefs.db"));
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::error("PreferenceStore::open: cannot create profile directory '", dir.string(), "' (",
                   ec.message(), "); settings of this session will not be saved");
        return store;
    }
    store->attach();
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(fs::path()));
}

void PreferenceStore::attach() {
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path_, ec));
    PreferenceDatabase::OpenResult opened = PreferenceDatabase::open(path_);
    if (opened.status == PreferenceDatabase::OpenStatus::Damaged && existed) {
        std::string error;
        const fs::path moved = moveAside(path_, error);
        if (moved.empty()) {
            Log::error("PreferenceStore::open: '", path_.string(), "' is damaged (", opened.reason,
                       ") and cannot be moved aside (", error,
                       "); settings of this session will not be saved");
            return;
        }
        Log::error("PreferenceStore::open: '", path_.string(), "' is damaged (", opened.reason,
                   "); moved it to '", moved.string(), "' and started a fresh profile");
        opened = PreferenceDatabase::open(path_);
    }
    if (opened.status != PreferenceDatabase::OpenStatus::Ok) {
        Log::error("PreferenceStore::open: cannot use '", path_.string(), "' (", opened.reason,
                   "); settings of this session will not be saved");
        return;
    }
    database_ = std::move(opened.database);
    values_ = std::move(opened.values);
}

PreferenceStore::~PreferenceStore() {
    if (g_current == this) g_current = nullptr;
    if (dirty_) flush();
}

PreferenceStore& PreferenceStore::current() {
    if (g_current) return *g_current;
    static const std::unique_ptr<PreferenceStore> fallback = inMemory();
    return *fallback;
}

void PreferenceStore::setCurrent(PreferenceStore* store) { g_current = store; }

const PreferenceValue* PreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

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
    if (std::isnan(value)) {
        Log::warning("PreferenceStore::setFloat: ignored NaN for key '", key, "'");
        return;
    }
    write(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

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
    dirtyKeys_.clear();
    clearAll_ = true;
    touch();
}

void PreferenceStore::touch() {
    if (!dirty_) dueAt_ = now_() + kCommitDelay;
    dirty_ = true;
}

void PreferenceStore::markDirty(std::string_view key) {
    touch();
    if (dirtyKeys_.find(key) == dirtyKeys_.end()) dirtyKeys_.emplace(key);
}

bool PreferenceStore::flush() {
    if (!dirty_) return true;
    if (!path_.empty()) {
        if (!database_) {
            Log::error("PreferenceStore::flush: '", path_.string(), "' could not be opened; ",
                       dirtyKeys_.size(), " changed key(s) are not saved");
            return false;
        }
        const PreferenceDatabase::CommitResult result = database_->commit(clearAll_, dirtyKeys_, values_);
        if (!result.ok) {
            Log::error("PreferenceStore::flush: cannot commit ", dirtyKeys_.size(), " changed key(s) to '",
                       path_.string(), "' (", result.reason, "); will retry");
            dueAt_ = now_() + kCommitDelay;
            return false;
        }
    }
    dirtyKeys_.clear();
    clearAll_ = false;
    dirty_ = false;
    return true;
}

void PreferenceStore::poll() {
    // A profile that could not be opened stays unusable; open() said so once, poll() does not repeat it.
    const bool canCommit = path_.empty() || database_;
    if (dirty_ && canCommit && now_() >= dueAt_) flush();
}

void PreferenceStore::setClock(std::function<double()> now) {
    assert(now && "PreferenceStore::setClock: pass a clock; the default steady clock needs no call");
    now_ = std::move(now);
    if (dirty_) dueAt_ = now_() + kCommitDelay;
}

} // namespace strike
