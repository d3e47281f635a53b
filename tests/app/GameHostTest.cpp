// The whole game put together headless on the shipped content, from an empty data folder.
#include "app/GameHost.h"

#include <gtest/gtest.h>

#include "app/AppManager.h"
#include "app/world/WorldContext.h"
#include "engine/core/Log.h"
#include "engine/storage/TempDir.h"
#include "library/gui/GUIController.h"
#include "player/PlayerController.h"
#include "publisher/loading/LoadingGUI.h"

namespace clackrun {
namespace {

TEST(GameHostTest, ThePlayerIsInControlOnlyOnceTheWorldIsEnteredAndTheLoadingScreenHasClosed) {
    Log::SetStderr(false);
    TempDir dir;
    GameOptions options;
    options.dataDir = dir.Path().string();
    options.seed = 7;
    options.silent = true;
    GameHost game;
    std::string error;
    ASSERT_TRUE(game.Start(options, error)) << error;
    EXPECT_FALSE(game.InControl());

    bool enteredUnderLoadingScreen = false;
    int frames = 0;
    for (; frames < 60 * 30 && !game.InControl(); ++frames) {
        game.Frame(1.0 / 60);
        AppManager* app = AppManager::Ins();
        LoadingGUI* loading = GUIController::Ins()->Find<LoadingGUI>();
        if (app && app->ActiveWorld() && loading && loading->IsOpen()) enteredUnderLoadingScreen = true;
    }
    ASSERT_TRUE(game.InControl()) << "not in control after " << frames << " frames";
    EXPECT_TRUE(enteredUnderLoadingScreen);
    WorldContext* world = AppManager::Ins()->ActiveWorld();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->Player()->IsGameplayEnabled());
    EXPECT_FALSE(GUIController::Ins()->Find<LoadingGUI>()->IsOpen());
    // The local app-open ad (0.2 s to load, 1 s on screen) and the bar's last second, in game frames.
    EXPECT_LT(frames, 60 * 3);

    // Leaving the world takes control away again.
    world->PrepareForExit();
    EXPECT_FALSE(game.InControl());
}

}  // namespace
}  // namespace clackrun
