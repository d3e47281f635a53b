/*
 * Checks how the data folder is chosen from plain strings, then how it is created and locked on a
 * real disk, with failures told through an error string.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/TempDir.h"

namespace clackrun {
namespace {

TEST(DataFolder, ResolvesOptionThenXdgThenHome) {
    struct Case {
        const char* option;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The option is used as it is, while the XDG and home paths get a suffix. An XDG value that is
    // null, empty or relative falls through to home, and with no source at all the path is empty.
    const Case cases[] = {
        {"/d", "/x", "/h", "/d"},
        {"", "/x", "/h", "/x/clackrun"},
        {"", nullptr, "/h", "/h/.local/share/clackrun"},
        {"", "", "/h", "/h/.local/share/clackrun"},
        {"", "relative", "/h", "/h/.local/share/clackrun"},
        {"", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Streaming a null char pointer is not allowed, so the message shows "-" for an unset
        // variable.
        EXPECT_EQ(DataFolder::Resolve(c.option, c.xdg, c.home), std::filesystem::path(c.expected))
            << c.option << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST(DataFolder, CreatesTheFolderAndRefusesASecondGame) {
    TempDir dir;
    auto folder = dir.Path() / "a" / "b";
    std::string error;
    auto first = DataFolder::Open(folder, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(first->File("prefs.db"), folder / "prefs.db");

    auto second = DataFolder::Open(folder, error);
    EXPECT_FALSE(second);
    EXPECT_NE(error.find("already running"), std::string::npos) << error;

    first.reset();  // the lock goes with it
    // Emptied so that a message printed below can only come from the last Open.
    error.clear();
    EXPECT_TRUE(DataFolder::Open(folder, error)) << error;
}

TEST(DataFolder, AFileInTheWayIsAClearError) {
    TempDir dir;
    std::ofstream(dir.Path() / "taken") << "x";
    std::string error;
    EXPECT_FALSE(DataFolder::Open(dir.Path() / "taken", error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
}

}  // namespace
}  // namespace clackrun
