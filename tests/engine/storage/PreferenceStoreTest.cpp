/*
 * Runs the preference store against real SQLite files, from plain round trips to locked, damaged,
 * full and read-only storage. Set and delete calls change the store's memory first, and a flush
 * then carries them to the prefs table in one transaction. Many tests therefore pair the store
 * with a raw connection that shows what the file really holds. The helpers below make the faults:
 * a file size limit for a full disk and a child process without write access for a read-only
 * folder.
 */
#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/TempDir.h"

namespace clackrun {
namespace {

namespace fs = std::filesystem;

// A second connection, as another program (or a broken disk) would have.
class RawDb {
public:
    // sqlite3_open creates a missing file, which lets a test build a database by hand before any
    // store has touched it.
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The value column of one key as text, or "<none>".
    std::string Read(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        // Putting typeof in front makes the storage class part of the answer: 3 reads as
        // "integer:3", so a number saved as text would not pass for it.
        sqlite3_prepare_v2(db_, "SELECT typeof(value) || ':' || value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "<none>";
        // SQLite owns the returned text and frees it when the statement is finalized, so it is
        // copied into out first.
        if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Files may not grow past their present size while this lives, as on a full disk.
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &old_);
        // A write past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored the write fails with an error instead, which the store can handle.
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old_;
        // Only the soft limit goes down. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        now.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // A copy would restore the limit and the handler a second time, at a moment nobody chose.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// Runs check in a child process that cannot write the folder (root writes
// everywhere, so the child takes another user's id) and returns what it reported.
std::string InReadOnlyFolder(const fs::path& folder, std::string (*check)(const fs::path&)) {
    // Nobody keeps write permission. The execute bits stay because without them the files inside
    // could not be reached even for reading.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    // The child has its own copy of memory, so a failed EXPECT in it would not reach the parent's
    // results. It sends its verdict through the pipe as text instead.
    if (child == 0) {
        close(out[0]);
        // The group is changed first, because once setuid has given up root the process may no
        // longer change it. A process that is not root skips both calls and goes straight to the
        // check.
        std::string report =
            geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0) ? "cannot drop root" : check(folder);
        ssize_t written = write(out[1], report.data(), report.size());
        // _exit skips the exit handlers and static destructors inherited from the test runner,
        // which are the parent's to run.
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // read reports the end only when every write end is closed. If the parent kept its own open,
    // the loop below would wait forever.
    close(out[1]);
    std::string report;
    char buffer[256];
    // A pipe may deliver the report in pieces, so they are joined until read returns 0 at the end
    // or -1 on an error.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Write access comes back before the caller goes on, since it opens the database in this
    // folder again.
    fs::permissions(folder, fs::perms::owner_all);
    return report;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Built from dir, so dir must stay declared above it: members are initialised in declaration
    // order.
    fs::path file = dir.Path() / "prefs.db";
    LogCapture log;
};

// The first store must be gone before the second opens, so that the values can only have come from
// the file.
TEST_F(PreferenceStoreTest, ValuesSurviveReopenWithTheirTypes) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("day_login", 3);
        // 0.25 has an exact binary form, so it survives the way from float to SQLite's double and
        // back and can be compared with ==.
        store.SetFloat("volume", 0.25f);
        store.SetString("save", "{\"a\": 1}");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        // Set and deleted before any flush, so the key must leave no trace after the reopen.
        store.DeleteKey("gone");
        EXPECT_TRUE(store.Flush());
    }
    RawDb raw(file);
    EXPECT_EQ(raw.Read("day_login"), "integer:3");
    EXPECT_EQ(raw.Read("volume"), "real:0.25");
    EXPECT_EQ(raw.Read("save"), "text:{\"a\": 1}");

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("day_login"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_EQ(store.GetString("save"), "{\"a\": 1}");
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_FALSE(store.HasKey("gone"));
    auto keys = store.Keys();
    // The four are day_login, volume, save and empty. An empty string counts as a stored value,
    // not as a missing key.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key, "day_login");
    EXPECT_EQ(std::get<int64_t>(keys[0].value), 3);
}

// Whole numbers cross between int and float, but 2.5 has no int and gives the fallback. Text is
// not parsed, so "12" is no number, and a number is not turned into text either. A fallback unlike
// the stored value shows which path was taken.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeConvertsOrFallsBack) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("int", 7);
    store.SetFloat("whole", 2.0f);
    store.SetFloat("half", 2.5f);
    store.SetString("text", "12");
    EXPECT_EQ(store.GetFloat("int", -1), 7.0f);
    EXPECT_EQ(store.GetInt("whole", -1), 2);
    EXPECT_EQ(store.GetInt("half", -1), -1);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1), -1.0f);
    EXPECT_EQ(store.GetString("int", "fb"), "fb");
    EXPECT_EQ(store.GetInt("missing", 9), 9);
}

TEST_F(PreferenceStoreTest, AFileWrittenByHandIsAStore) {
    {
        RawDb raw(file);
        // The value column has no declared type, so SQLite keeps each value in the class it was
        // written with. The store has to sort them out on reading: 5000000000 is above the int
        // maximum of 2147483647, and 1e300 is far above the float maximum of about 3.4e38.
        raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)");
        raw.Exec(
            "INSERT INTO prefs VALUES('big', 5000000000), ('n', 4), ('f', 1.5), ('s', 'hi'), ('b', x'00'), ('huge', "
            "1e300)");
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("n"), 4);
    EXPECT_EQ(store.GetFloat("f"), 1.5f);
    EXPECT_EQ(store.GetString("s"), "hi");
    EXPECT_EQ(store.GetInt("big", -1), -1);        // does not fit an int
    EXPECT_EQ(store.GetFloat("huge", -1), -1.0f);  // nor this a float
    EXPECT_FALSE(store.HasKey("b"));               // a blob is neither a number nor text
}

// A flush is all or nothing. The update of a, the insert of boom and the removal of b go together,
// so one refused row must leave the file with a = 1 and b present. The pending changes outlive the
// failure, and the retry delivers all three without new calls.
TEST_F(PreferenceStoreTest, AFailedFlushKeepsTheOldFileAndThePendingWrites) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    store.SetInt("b", 1);
    ASSERT_TRUE(store.Flush());

    RawDb raw(file);
    // Fails the transaction half way: after 'a' is written, at 'boom'.
    ASSERT_EQ(raw.Exec("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'boom' "
                       "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"),
              SQLITE_OK);
    store.SetInt("a", 2);
    store.SetInt("boom", 2);
    store.DeleteKey("b");
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(log.Contains("disk says no", LogLevel::Error));
    EXPECT_EQ(raw.Read("a"), "integer:1");
    EXPECT_EQ(raw.Read("b"), "integer:1");
    EXPECT_EQ(raw.Read("boom"), "<none>");
    EXPECT_EQ(store.GetInt("a"), 2);  // memory keeps the new values
    EXPECT_TRUE(store.HasPendingChanges());

    raw.Exec("DROP TRIGGER refuse");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(raw.Read("a"), "integer:2");
    EXPECT_EQ(raw.Read("boom"), "integer:2");
    EXPECT_EQ(raw.Read("b"), "<none>");
}

TEST_F(PreferenceStoreTest, AFlushAgainstALockedFileFailsAndLaterSucceeds) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    RawDb raw(file);
    // The exclusive transaction holds the lock that Flush needs, and keeps it until the ROLLBACK
    // below.
    ASSERT_EQ(raw.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    // This works before any Flush, so Open alone must already have created the table.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('other', 1)"), SQLITE_OK);
    store.SetString("k", "v");
    EXPECT_FALSE(store.Flush());
    raw.Exec("ROLLBACK");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(raw.Read("k"), "text:v");
}

// The clear and the later write of c share one flush, so their order counts: if the clear were
// applied last, c would vanish with a and b.
TEST_F(PreferenceStoreTest, DeleteAllReachesTheFileInOneFlush) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Flush());
    store.DeleteAll();
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());
    RawDb raw(file);
    EXPECT_EQ(raw.Read("a"), "<none>");
    EXPECT_EQ(raw.Read("c"), "integer:3");
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
    };
    // One file is no database at all, one is valid but lacks the table, and one has the table
    // without a key column. In the last two the temporary RawDb closes at the end of its
    // statement, before the store opens the file.
    const Case cases[] = {
        {"not a database", [](const fs::path& p) { std::ofstream(p) << std::string(4096, 'x'); }},
        {"no prefs table", [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE other(x)"); }},
        {"wrong columns", [](const fs::path& p) { RawDb(p).Exec("CREATE TABLE prefs(name TEXT, value)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        fs::path path = caseDir.Path() / "prefs.db";
        c.make(path);
        // Taken before Open, so the file can be recognised by its size once it has been moved.
        auto original = fs::file_size(path);
        // An earlier set-aside file is never overwritten.
        std::ofstream(caseDir.Path() / "prefs.db.damaged") << "older";

        LogCapture capture;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(store.Keys().empty());
        // The plain .damaged name is taken, so the file goes to the next free one. The older file
        // still has the 5 bytes of "older".
        EXPECT_EQ(fs::file_size(caseDir.Path() / "prefs.db.damaged.2"), original);
        EXPECT_EQ(fs::file_size(caseDir.Path() / "prefs.db.damaged"), 5u);

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Flush());
        // Closed first, so the second store finds a file that no other connection holds and proves
        // the replacement is a lasting one.
        store.Close();
        PreferenceStore again;
        ASSERT_TRUE(again.Open(path));
        EXPECT_EQ(again.GetInt("fresh"), 1);
    }
}

TEST_F(PreferenceStoreTest, TickFlushesWithinTheDelayOfTheFirstWrite) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    RawDb raw(file);
    store.Tick(10.0);
    store.SetInt("a", 1);
    store.Tick(11.0);
    store.SetInt("a", 2);  // a later write does not push the flush back
    store.Tick(11.9);
    EXPECT_EQ(raw.Read("a"), "<none>");
    store.Tick(12.0);
    EXPECT_EQ(raw.Read("a"), "integer:2");
    EXPECT_FALSE(store.HasPendingChanges());

    // Nothing pending: ticks touch nothing, and the next write starts a new delay.
    store.Tick(20.0);
    store.SetInt("a", 3);
    store.Tick(21.5);
    EXPECT_EQ(raw.Read("a"), "integer:2");
    store.Tick(22.0);
    EXPECT_EQ(raw.Read("a"), "integer:3");
}

TEST_F(PreferenceStoreTest, PauseWritesAndFoldsTheLogIntoTheFile) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString("k", "v");
    store.OnPause();
    EXPECT_FALSE(store.HasPendingChanges());
    fs::path wal = file;
    // SQLite names the log by adding "-wal" to the full file name, hence += here, where / would
    // add a path component.
    wal += "-wal";
    // Truncated by the checkpoint, so the main file alone holds the value.
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
    // The copy leaves the log behind while the first store is still open, so k can be found only
    // if the pause moved it into the main file.
    fs::copy_file(file, dir.Path() / "copy.db");
    PreferenceStore copy;
    ASSERT_TRUE(copy.Open(dir.Path() / "copy.db"));
    EXPECT_EQ(copy.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, AnUnopenableFileWorksInMemoryAndFlushFails) {
    PreferenceStore store;
    // The parent folder does not exist and Open does not create it. The store still serves reads
    // and writes from memory, and the change stays pending because it has reached no file.
    auto result = store.Open(dir.Path() / "missing" / "prefs.db");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.empty());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasPendingChanges());
}

TEST_F(PreferenceStoreTest, AFullDiskKeepsTheLastWholeFileAndPlayGoesOnInMemory) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetString("save", "first");
    ASSERT_TRUE(store.Flush());
    {
        FullDisk full;
        // Far larger than the first value, so the flush needs room that the limit refuses. The
        // small "wins" shares its transaction and must fail with it.
        store.SetString("save", std::string(200000, 's'));
        store.SetInt("wins", 5);
        EXPECT_FALSE(store.Flush());
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(store.GetInt("wins"), 5);
        EXPECT_FALSE(store.WriteProblem().empty());
    }
    // Told once, not at every retry.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    RawDb raw(file);
    EXPECT_EQ(raw.Read("save"), "text:first");
    EXPECT_EQ(raw.Read("wins"), "<none>");

    // Nothing is set again: the writes kept from the failed flushes go through now. The success
    // also clears the problem text and is logged once more as good news.
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.WriteProblem().empty());
    EXPECT_TRUE(log.Contains("works again", LogLevel::Info));
    EXPECT_EQ(raw.Read("wins"), "integer:5");
}

TEST_F(PreferenceStoreTest, AReadOnlyFolderStillGivesTheStoredValues) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("wins", 7);
        store.SetString("save", "kept");
    }  // closed: flushed and folded into the file
    // The store above is closed before this call forks, since an SQLite connection must not be
    // carried into a child process. The lambda captures nothing, so it converts to the plain
    // function pointer the helper takes.
    std::string report = InReadOnlyFolder(dir.Path(), [](const fs::path& folder) -> std::string {
        PreferenceStore store;
        auto opened = store.Open(folder / "prefs.db");
        // Open must say no here and still load what the file holds. A file that cannot be written
        // is not a damaged one, so it is neither moved nor emptied.
        if (opened) return "opened for writing";
        if (store.GetInt("wins") != 7 || store.GetString("save") != "kept") return "values lost: " + opened.reason;
        store.SetInt("wins", 8);
        if (store.GetInt("wins") != 8) return "memory write lost";
        if (store.Flush()) return "flush claimed success";
        if (store.WriteProblem().empty()) return "no problem to show";
        return "ok";
    });
    EXPECT_EQ(report, "ok");
    RawDb raw(file);
    EXPECT_EQ(raw.Read("wins"), "integer:7");
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.db.damaged"));
}

TEST_F(PreferenceStoreTest, ATruncatedFileNeverCrashesAndKeepsWhatIsWhole) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        // The value tells its own key, 7 being stored under "key007", so the loop below can check
        // any surviving entry without knowing which ones were lost.
        for (int i = 0; i < 200; ++i) store.SetInt(fmt::format("key{:03}", i), i);
        store.SetString("save", std::string(30000, 'v'));
    }
    std::string whole;
    {
        std::ifstream in(file, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The cuts run from half the file down to nothing. The subtraction cannot wrap, because the
    // saved text alone is 30000 bytes.
    for (size_t size : {whole.size() / 2, whole.size() - 100, size_t{4096}, size_t{100}, size_t{0}}) {
        SCOPED_TRACE(size);
        TempDir caseDir;
        fs::path path = caseDir.Path() / "prefs.db";
        std::ofstream(path, std::ios::binary) << whole.substr(0, size);
        LogCapture capture;
        PreferenceStore store;
        // Open must succeed at each size, whether some values are rescued or the store starts
        // empty.
        EXPECT_TRUE(store.Open(path));
        // Every value read is whole: a key holds its number or is absent.
        for (const PreferenceEntry& e : store.Keys()) {
            if (e.key == "save") {
                EXPECT_EQ(std::get<std::string>(e.value), std::string(30000, 'v'));
            } else {
                // std::get throws when the entry holds another type, so this checks the type along
                // with the number.
                EXPECT_EQ(fmt::format("key{:03}", std::get<int64_t>(e.value)), e.key);
            }
        }
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Flush());
    }
}

}  // namespace
}  // namespace clackrun
