#pragma once
// The player's key-value store: integers, floats and text under string keys,
// kept in one SQLite file (prefs.db in the data folder).
//
// Reads and writes go to memory; Flush writes every pending change as one
// transaction, so the file always holds a whole earlier state or a whole later
// one. The store also flushes itself within kAutoFlushDelay of a write (from
// Tick), and on pause, focus loss and quit, which also fold the write-ahead log
// back into the file. Main thread only.
//
// When the file cannot be written (a full disk, a read-only folder) play goes
// on: values stay in memory, the file keeps its last whole state, and each
// flush tries again. The trouble is logged once, with a line when it ends, and
// WriteProblem() holds it for the game to show.
//
// Reading a key as another type:
// - an integer read as a float converts (3 reads as 3.0), and so does a real
//   within the float range (1e300 gives the fallback);
// - a float read as an integer converts only when it is whole and in range
//   (2.0 reads as 2, 2.5 gives the fallback);
// - text never reads as a number, and a number never reads as text: the fallback.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

struct sqlite3;

namespace clackrun {

// A stored value: INTEGER, REAL or TEXT.
using PreferenceValue = std::variant<int64_t, double, std::string>;

struct PreferenceEntry {
    std::string key;
    PreferenceValue value;
};

class PreferenceStore {
public:
    struct OpenResult {
        bool ok = false;
        std::string reason;  // why the file could not be used; empty when ok
        explicit operator bool() const { return ok; }
    };

    // Seconds of real time from the first unflushed write to the flush that Tick makes.
    static constexpr double kAutoFlushDelay = 2.0;
    // How long a flush waits for another connection's lock, milliseconds.
    static constexpr int kBusyTimeoutMs = 50;

    // The store game code uses. It works in memory until the host opens it on
    // the data folder. SetCurrent(nullptr) goes back to the process's own.
    static PreferenceStore& Current();
    static void SetCurrent(PreferenceStore* store);

    PreferenceStore() = default;
    ~PreferenceStore();  // flushes what is pending
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens or creates the file and loads every value. A file that is not a
    // store (not a database, no usable prefs table) is renamed beside itself
    // to "<name>.damaged" (".damaged.2" and on if taken), an error is logged,
    // and a fresh store is made in its place: that still counts as ok. Not ok
    // when the file cannot be opened for writing or made at all; the store
    // then works in memory only and every Flush fails. A file that can still
    // be read (a read-only folder) gives the store its values even so.
    OpenResult Open(const std::filesystem::path& path);
    void Close();  // flushes and checkpoints, then lets go of the file
    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key with its typed value, in key order.
    std::vector<PreferenceEntry> Keys() const;

    // Writes every pending change in one transaction. False, with the reason
    // logged, when the write fails: then nothing of it reached the file, the
    // changes stay pending, and a later Flush tries again.
    bool Flush();
    bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }
    // Why the latest flush failed, for the player; empty while writes work.
    const std::string& WriteProblem() const { return writeProblem_; }

    // The frame loop calls this once a frame with the real clock, seconds.
    // After a failed flush the next try waits another kAutoFlushDelay.
    void Tick(double realTime);
    // Raised first in every store's Tick: a writer that keeps a document in
    // memory writes it here, so that all a frame changed reaches the file together.
    static Event<>& Ticking();
    void OnPause() { FlushAndCheckpoint(); }
    void OnFocusLost() { FlushAndCheckpoint(); }
    void OnQuit() { FlushAndCheckpoint(); }

private:
    bool FlushAndCheckpoint();
    bool OpenFile(int flags, std::string& reason);
    bool LoadReadOnly(std::string& reason);
    void WriteFailed(std::string problem);
    void MarkDirty(std::string_view key);
    const PreferenceValue* Find(std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    std::map<std::string, PreferenceValue, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // keys whose row must be written or deleted
    bool clearAll_ = false;                     // DeleteAll since the last flush
    double lastTick_ = 0;                       // real time of the latest Tick, seconds
    double flushDue_ = -1;                      // real time the pending writes must reach the file; -1 when none
    std::string writeProblem_;                  // why the latest flush failed; empty when it worked
};

}  // namespace clackrun
