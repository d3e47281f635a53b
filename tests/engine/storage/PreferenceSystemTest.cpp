/*
 * Drives a Runtime frame by frame and checks that the preference system passes time, pause, focus
 * loss and quit on to the installed store, each ending in a flush.
 */
#include "engine/storage/PreferenceSystem.h"

#include <gtest/gtest.h>

#include "engine/storage/PreferenceStore.h"
#include "engine/storage/TempDir.h"

namespace clackrun {
namespace {

TEST(PreferenceSystem, TheFrameLoopFlushesOnTimeAndOnPauseAndQuit) {
    TempDir dir;
    auto file = dir.Path() / "prefs.db";
    auto stored = [&](const char* key) {
        // A fresh store reads only what is on disk, and -1 means the key has not got there.
        PreferenceStore reader;
        reader.Open(file);
        return reader.GetInt(key, -1);
    };
    const PreferenceStore* installed = nullptr;
    {
        PreferenceStore store;
        installed = &store;
        ASSERT_TRUE(store.Open(file));
        PreferenceStore::SetCurrent(&store);
        // Declared after the store, so it is destroyed first, while the store still exists.
        Runtime runtime;
        runtime.AddSystem(std::make_unique<PreferenceSystem>());
        runtime.Frame(0.1);
        store.SetInt("timed", 1);
        // 18 frames make 1.8 s, short of the 2 s delay, and three more make 2.1 s.
        for (int i = 0; i < 18; ++i) runtime.Frame(0.1);
        EXPECT_EQ(stored("timed"), -1);
        for (int i = 0; i < 3; ++i) runtime.Frame(0.1);
        EXPECT_EQ(stored("timed"), 1);

        store.SetInt("paused", 1);
        runtime.NotifyPause(true);
        EXPECT_EQ(stored("paused"), 1);
        store.SetInt("blurred", 1);
        runtime.NotifyFocus(false);
        EXPECT_EQ(stored("blurred"), 1);
        store.SetInt("quit", 1);
        runtime.Quit();
        EXPECT_EQ(stored("quit"), 1);
    }
    // The old pointer is compared as an address only and not followed.
    EXPECT_NE(&PreferenceStore::Current(), installed);  // a destroyed store uninstalls itself
}

}  // namespace
}  // namespace clackrun
