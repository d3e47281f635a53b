/*
 * Keeps preferences in a map in memory and writes changes to a SQLite file in batches. Open loads
 * every usable row into values_, the getters read only that map, and the setters change it and
 * note the key in dirty_. Flush turns the noted keys into one transaction, started by Tick once
 * flushDue_ is reached, or by Close through FlushAndCheckpoint. When the file is damaged it is
 * moved aside and a new one begun; when it cannot be written, the store goes on in memory and
 * writeProblem_ holds the reason.
 */
#include "engine/storage/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace clackrun {
namespace {

namespace fs = std::filesystem;

// What went wrong while reading a file: damage means the file is not a store
// and is set aside; anything else (locked, unreadable) leaves it alone.
struct LoadError {
    bool damaged = false;
    std::string text;  // empty when the load succeeded
};

// Extended SQLite codes carry the primary code in their low byte: 267 & 0xff is 11,
// SQLITE_CORRUPT. Codes such as SQLITE_BUSY are not damage, so a file that is merely locked is
// never moved aside.
bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The text belongs to the latest call on the connection, so it has to be taken before another call
// or a close.
std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "no database";
}

// Owns one prepared statement and finalizes it at the end of the scope. It must be gone before its
// connection is closed, since sqlite3_close refuses while statements remain. Finalizing a null
// statement, as after a failed prepare, does nothing.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return code_ == SQLITE_OK; }
    int Code() const { return code_; }
    sqlite3_stmt* operator*() const { return stmt_; }
    // Returns the step's code and remembers it.
    int Step() { return code_ = sqlite3_step(stmt_); }
    // sqlite3_reset keeps the bound values, so they are cleared separately and nothing carries
    // over to the next row.
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int code_ = SQLITE_OK;
};

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// A free name beside the file: prefs.db.damaged, then prefs.db.damaged.2, ...
fs::path SetAsideName(const fs::path& path) {
    fs::path base = path;
    base += ".damaged";
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    for (int n = 2;; ++n) {
        fs::path candidate = base;
        candidate += "." + std::to_string(n);
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

// Renames the file and its write-ahead log beside it; returns the new name, or
// empty when the rename failed.
fs::path SetAside(const fs::path& path) {
    fs::path target = SetAsideName(path);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return {};
    // The log can hold committed changes that are not in the main file yet, so it moves along with
    // it. Left behind, it would lie beside the new database made under the old name.
    for (const char* side : {"-wal", "-shm"}) {
        fs::path from = path;
        from += side;
        fs::path to = target;
        to += side;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    return target;
}

// Checks the schema, makes the table in an empty database and reads every row.
LoadError LoadRows(sqlite3* db, std::map<std::string, PreferenceValue, std::less<>>& values) {
    // Callers take an empty text as success, so both helpers fill it in.
    auto fail = [&](int code) { return LoadError{IsDamageCode(code), ErrorText(db)}; };
    auto damaged = [](const char* why) { return LoadError{true, why}; };

    bool hasPrefs = false;
    int tables = 0;
    {
        // SQLite opens files lazily, so this first read is where a file that is not a database is
        // usually noticed.
        Statement list(db, "SELECT name FROM sqlite_master WHERE type='table'");
        if (!list.Ok()) return fail(list.Code());
        int code;
        while ((code = list.Step()) == SQLITE_ROW) {
            ++tables;
            if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(*list, 0))) == "prefs") {
                hasPrefs = true;
            }
        }
        if (code != SQLITE_DONE) return fail(code);
    }
    if (!hasPrefs) {
        // No tables at all means a new database; other tables without prefs mean the file belongs
        // to something else.
        if (tables > 0) return damaged("no prefs table");
        // The value column has no declared type, so SQLite keeps each value as the integer, real
        // or text that was bound, and the load below can tell them apart. On a read-only
        // connection this statement fails, so an empty database does not count as loaded there.
        int code = Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
        return code == SQLITE_OK ? LoadError{} : fail(code);
    }
    {
        // The key must be the primary key, or a write would add a second row.
        Statement info(db, "PRAGMA table_info(prefs)");
        if (!info.Ok()) return fail(info.Code());
        bool keyIsPrimary = false, hasValue = false;
        int code;
        while ((code = info.Step()) == SQLITE_ROW) {
            std::string_view name = reinterpret_cast<const char*>(sqlite3_column_text(*info, 1));
            // Column 5 of table_info is the column's place in the primary key, counted from 1, or
            // 0 when it is not part of it.
            if (name == "key" && sqlite3_column_int(*info, 5) == 1) keyIsPrimary = true;
            if (name == "value") hasValue = true;
        }
        if (code != SQLITE_DONE) return fail(code);
        if (!keyIsPrimary || !hasValue) return damaged("the prefs table has the wrong columns");
    }
    Statement rows(db, "SELECT key, value FROM prefs");
    if (!rows.Ok()) return fail(rows.Code());
    int code;
    while ((code = rows.Step()) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(*rows, 0);
        // SQLite allows NULL in a primary key that is not an INTEGER one, so such a row is
        // skipped.
        if (!keyText) continue;
        std::string key = reinterpret_cast<const char*>(keyText);
        switch (sqlite3_column_type(*rows, 1)) {
            case SQLITE_INTEGER:
                values[key] = static_cast<int64_t>(sqlite3_column_int64(*rows, 1));
                break;
            case SQLITE_FLOAT:
                values[key] = sqlite3_column_double(*rows, 1);
                break;
            case SQLITE_TEXT:
                // The explicit byte count keeps text with zero bytes inside it whole.
                values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(*rows, 1)),
                                          static_cast<size_t>(sqlite3_column_bytes(*rows, 1)));
                break;
            default:
                Log::Warning("Preferences: ignoring '{}', which holds neither a number nor text", key);
        }
    }
    if (code != SQLITE_DONE) {
        // Rows read before the error are dropped, so the caller never gets half a set.
        values.clear();
        return fail(code);
    }
    return {};
}

PreferenceStore* current = nullptr;

}  // namespace

// Falls back to one store for the whole process, made on the first call, while no other has been
// set. SetCurrent does not take ownership; a store that is destroyed while current removes itself.
PreferenceStore& PreferenceStore::Current() {
    static PreferenceStore processStore;
    return current ? *current : processStore;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
    current = store;
}

PreferenceStore::~PreferenceStore() {
    Close();
    if (current == this) current = nullptr;
}

bool PreferenceStore::OpenFile(int flags, std::string& reason) {
    int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails. It supplies the message
        // and must still be closed.
        reason = fmt::format("cannot open {}: {}", path_.string(), ErrorText(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Calls that meet another connection's lock wait up to this long before reporting busy.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

// A file that cannot be written may still be read: first as it is, then as an
// unchanging file, which needs none of the side files a read-only folder
// cannot hold. The store then keeps the values with no file open.
bool PreferenceStore::LoadReadOnly(std::string& reason) {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return false;
    std::string uri = "file:" + path_.string() + "?immutable=1";
    for (bool immutable : {false, true}) {
        values_.clear();
        // Without SQLITE_OPEN_URI, "?immutable=1" would be taken as part of the file name.
        int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int code = sqlite3_open_v2(immutable ? uri.c_str() : path_.c_str(), &db_, flags, nullptr);
        bool loaded = code == SQLITE_OK && LoadRows(db_, values_).text.empty();
        sqlite3_close(db_);
        db_ = nullptr;
        if (loaded) {
            // The reason is replaced only on success; on failure the caller's own text stays.
            reason = fmt::format("{} can be read but not written; changes are kept in memory only", path_.string());
            return true;
        }
    }
    values_.clear();
    return false;
}

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& path) {
    // This must come first: it flushes pending changes to the old file, which path_, values_ and
    // dirty_ still describe.
    Close();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    flushDue_ = -1;
    path_ = path;
    writeProblem_.clear();

    // Not ok: the store works in memory, with what could still be read.
    auto inMemory = [&](std::string reason) {
        if (LoadReadOnly(reason)) {
            Log::Error("Preferences: {}", reason);
        } else {
            Log::Error("Preferences: {}; keeping them in memory only", reason);
        }
        // Remembered so that a later Flush reports the same problem, which WriteFailed then does
        // not log a second time.
        writeProblem_ = reason;
        return OpenResult{false, reason};
    };

    std::string reason;
    if (!OpenFile(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason)) return inMemory(reason);
    LoadError error = LoadRows(db_, values_);
    if (!error.text.empty() && !error.damaged) {
        // The connection is closed before inMemory runs, because LoadReadOnly opens its own
        // through the same db_.
        sqlite3_close(db_);
        db_ = nullptr;
        return inMemory(fmt::format("cannot read {}: {}", path.string(), error.text));
    }
    if (error.damaged) {
        // Closed before the rename, so this store no longer has the file open while it moves.
        sqlite3_close(db_);
        db_ = nullptr;
        values_.clear();
        fs::path aside = SetAside(path);
        if (aside.empty()) {
            reason = fmt::format("{} is damaged ({}) and cannot be moved aside", path.string(), error.text);
            Log::Error("Preferences: {}; keeping them in memory only", reason);
            writeProblem_ = reason;
            return {false, reason};
        }
        Log::Error("Preferences: {} is damaged ({}); moved it to {} and starting empty", path.string(), error.text,
                   aside.filename().string());
        if (!OpenFile(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason)) return inMemory(reason);
        LoadError again = LoadRows(db_, values_);
        if (!again.text.empty()) {
            sqlite3_close(db_);
            db_ = nullptr;
            return inMemory(fmt::format("cannot make a fresh {}: {}", path.string(), again.text));
        }
    }
    // SQLite may open a write-protected file read-only and still report success, so this has to be
    // asked. The values already loaded are kept.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        sqlite3_close(db_);
        db_ = nullptr;
        reason = fmt::format("{} can be read but not written; changes are kept in memory only", path.string());
        Log::Error("Preferences: {}", reason);
        writeProblem_ = reason;
        return {false, reason};
    }
    // Without these the store still works, only slower or less durable.
    if (Exec(db_, "PRAGMA journal_mode=WAL") != SQLITE_OK || Exec(db_, "PRAGMA synchronous=NORMAL") != SQLITE_OK) {
        Log::Warning("Preferences: cannot switch {} to a write-ahead log: {}", path.string(), ErrorText(db_));
    }
    return {true, {}};
}

// Does nothing when no file is open. The values stay in memory, so lookups still work afterwards.
void PreferenceStore::Close() {
    if (!db_) return;
    FlushAndCheckpoint();
    sqlite3_close(db_);
    db_ = nullptr;
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const PreferenceValue* v = Find(key);
    if (!v) return fallback;
    // Both limits are exact as doubles. A stored 3.0 gives 3, while 2.5, 3000000000 and NaN give
    // the fallback; the trunc comparison is what rejects NaN, as it equals nothing.
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (auto* i = std::get_if<int64_t>(v)) return *i >= lo && *i <= hi ? static_cast<int>(*i) : fallback;
    if (auto* d = std::get_if<double>(v)) {
        return *d == std::trunc(*d) && *d >= lo && *d <= hi ? static_cast<int>(*d) : fallback;
    }
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const PreferenceValue* v = Find(key);
    if (!v) return fallback;
    // Large integers round to the nearest float: 16777217 comes back as 16777216.
    if (auto* i = std::get_if<int64_t>(v)) return static_cast<float>(*i);
    if (auto* d = std::get_if<double>(v)) {
        // Infinity, NaN and values beyond float's range, such as 1e300, fail this comparison and
        // give the fallback.
        return std::abs(*d) <= std::numeric_limits<float>::max() ? static_cast<float>(*d) : fallback;
    }
    return fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const PreferenceValue* v = Find(key);
    // Numbers are not turned into text: a key holding 5 gives the fallback.
    if (auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // Replaces a value of any kind, so a key that held text becomes a number. Widening to int64_t
    // loses nothing, and neither does float to double below.
    values_.insert_or_assign(std::string(key), static_cast<int64_t>(value));
    MarkDirty(key);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), static_cast<double>(value));
    MarkDirty(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    MarkDirty(key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is now dirty but missing from values_, which is how Flush knows to delete its row.
    // An unknown key returned earlier and causes no write.
    MarkDirty(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Earlier edits no longer matter once every row goes. Keys set afterwards become dirty again,
    // and Flush writes them after its delete: set a, DeleteAll, set b leaves only b.
    dirty_.clear();
    clearAll_ = true;
    if (flushDue_ < 0) flushDue_ = lastTick_ + kAutoFlushDelay;
}

std::vector<PreferenceEntry> PreferenceStore::Keys() const {
    std::vector<PreferenceEntry> out;
    out.reserve(values_.size());
    // The map is ordered, so the entries come out sorted by key.
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

void PreferenceStore::MarkDirty(std::string_view key) {
    if (!dirty_.contains(key)) dirty_.emplace(key);
    // Only the first change sets the deadline, so a steady stream of edits cannot keep putting the
    // write off. It counts from the last tick.
    if (flushDue_ < 0) flushDue_ = lastTick_ + kAutoFlushDelay;
}

bool PreferenceStore::Flush() {
    if (!HasPendingChanges()) return true;
    if (!db_) {
        WriteFailed(writeProblem_.empty() ? std::string("cannot write, no file is open") : writeProblem_);
        return false;
    }
    auto failed = [&](const char* step) {
        // The message is read before ROLLBACK, which would replace it. A nonzero autocommit means
        // no transaction is open, as when BEGIN itself failed, so there is nothing to roll back.
        // dirty_ and clearAll_ stay set, and the next Flush repeats the whole batch.
        std::string why = ErrorText(db_);
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
        WriteFailed(fmt::format("writing {} failed at {}: {}", path_.string(), step, why));
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a rival writer shows up here and not halfway
    // through the batch.
    if (Exec(db_, "BEGIN IMMEDIATE") != SQLITE_OK) return failed("begin");
    if (clearAll_ && Exec(db_, "DELETE FROM prefs") != SQLITE_OK) return failed("delete all");
    {
        Statement put(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
        Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!put.Ok() || !erase.Ok()) return failed("prepare");
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            Statement& s = it == values_.end() ? erase : put;
            s.Reset();
            // SQLITE_STATIC makes SQLite use the bytes in place without copying; dirty_ and
            // values_ do not change before the step has run.
            sqlite3_bind_text(*s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values_.end()) {
                const PreferenceValue& v = it->second;
                if (auto* i = std::get_if<int64_t>(&v)) sqlite3_bind_int64(*s, 2, *i);
                if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(*s, 2, *d);
                if (auto* t = std::get_if<std::string>(&v)) {
                    sqlite3_bind_text(*s, 2, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
                }
            }
            if (s.Step() != SQLITE_DONE) return failed(key.c_str());
        }
    }
    if (Exec(db_, "COMMIT") != SQLITE_OK) return failed("commit");
    // Pending state is cleared only after the commit has succeeded.
    dirty_.clear();
    clearAll_ = false;
    flushDue_ = -1;
    if (!writeProblem_.empty()) {
        Log::Info("Preferences: writing {} works again", path_.string());
        writeProblem_.clear();
    }
    return true;
}

void PreferenceStore::WriteFailed(std::string problem) {
    // A disk that stays full fails every retry: say so once, and again only when the trouble changes.
    if (problem != writeProblem_) Log::Error("Preferences: {}", problem);
    writeProblem_ = std::move(problem);
}

// One event serves every store in the process.
Event<>& PreferenceStore::Ticking() {
    static Event<> event;
    return event;
}

void PreferenceStore::Tick(double realTime) {
    // Handlers run before the deadline check, so values they set here join a flush that is due in
    // this same tick.
    Ticking().Raise();
    lastTick_ = realTime;
    if (flushDue_ < 0 || realTime < flushDue_) return;
    // A failed write waits another full delay, so it is not repeated on every tick. Success has
    // already reset flushDue_ to -1.
    if (!Flush()) flushDue_ = realTime + kAutoFlushDelay;
}

bool PreferenceStore::FlushAndCheckpoint() {
    bool ok = Flush();
    if (db_) {
        // TRUNCATE copies the log into the main file and cuts the log to zero bytes. A failure is
        // only logged and does not change the result, because flushed changes are already
        // committed in the log.
        int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (code != SQLITE_OK) Log::Warning("Preferences: checkpoint of {} failed: {}", path_.string(), ErrorText(db_));
    }
    return ok;
}

}  // namespace clackrun
