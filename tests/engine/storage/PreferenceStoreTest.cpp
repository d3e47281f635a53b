#include "engine/storage/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/TempDir.h"

namespace clackrun {
namespace {

namespace fs = std::filesystem;

// A second connection, as another program (or a broken disk) would have.
class RawDb {
public:
    explicit RawDb(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    // The value column of one key as text, or "<none>".
    std::string Read(const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT typeof(value) || ':' || value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::string out = "<none>";
        if (sqlite3_step(s) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class PreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir.Path() / "prefs.db";
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopenWithTheirTypes) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("day_login", 3);
        store.SetFloat("volume", 0.25f);
        store.SetString("save", "{\"a\": 1}");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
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
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key, "day_login");
    EXPECT_EQ(std::get<int64_t>(keys[0].value), 3);
}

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
    ASSERT_EQ(raw.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('other', 1)"), SQLITE_OK);
    store.SetString("k", "v");
    EXPECT_FALSE(store.Flush());
    raw.Exec("ROLLBACK");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(raw.Read("k"), "text:v");
}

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
        auto original = fs::file_size(path);
        // An earlier set-aside file is never overwritten.
        std::ofstream(caseDir.Path() / "prefs.db.damaged") << "older";

        LogCapture capture;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(store.Keys().empty());
        EXPECT_EQ(fs::file_size(caseDir.Path() / "prefs.db.damaged.2"), original);
        EXPECT_EQ(fs::file_size(caseDir.Path() / "prefs.db.damaged"), 5u);

        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Flush());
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
    wal += "-wal";
    // Truncated by the checkpoint, so the main file alone holds the value.
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0);
    fs::copy_file(file, dir.Path() / "copy.db");
    PreferenceStore copy;
    ASSERT_TRUE(copy.Open(dir.Path() / "copy.db"));
    EXPECT_EQ(copy.GetString("k"), "v");
}

TEST_F(PreferenceStoreTest, AnUnopenableFileWorksInMemoryAndFlushFails) {
    PreferenceStore store;
    auto result = store.Open(dir.Path() / "missing" / "prefs.db");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason.empty());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasPendingChanges());
}

}  // namespace
}  // namespace clackrun
