#pragma once
// The whole game headless on the shipped content, from an empty data folder,
// stepped until the player is in control and the world's load is over, with enough play time for offers
// the interstitial pacing off, and the free gift system's ad gate off unless
// a test turns it on. Ad calls are recorded as "show:<placement>".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppManager.h"
#include "app/GameHost.h"
#include "engine/core/Log.h"
#include "engine/storage/TempDir.h"
#include "gameplay/gifts/FreeGiftSystem.h"
#include "gameplay/sound/GameplayTime.h"
#include "library/gui/GUIController.h"
#include "publisher/ads/AdManager.h"
#include "services/LocalServices.h"
#include "services/ads/LocalAdService.h"
#include "ui/gifts/InterstitialGUI.h"

namespace clackrun::testing {

class GiftGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        GameOptions options;
        options.dataDir = dir.Path().string();
        options.seed = 7;
        options.silent = true;
        std::string error;
        ASSERT_TRUE(game.Start(options, error)) << error;
        game.GetServices().Ads().called.Add([this](const AdCall& call) {
            if (call.call == "show") shows.push_back("show:" + call.placement);
        });
        // In control, and the world's keycaps all laid, so that teleports may start.
        auto ready = [this] { return game.InControl() && !AppManager::Ins()->IsTransitionRunning(); };
        for (int i = 0; i < 60 * 30 && !ready(); ++i) Step();
        ASSERT_TRUE(ready());
        gifts = FreeGiftSystem::Ins();
        ASSERT_NE(gifts, nullptr);
        gifts->showInterBeforePopup = false;
        AdsRemoteSetting& pacing = AdManager::Ins()->RemoteSettings;
        pacing.TimeBetweenShowFull = 0;
        pacing.TimeDelayInterAfterAOA = 0;
        pacing.TimeDelayInterAfterRW = 0;
        GameplayTime::Ins()->SetPlayTime(1000);
        shows.clear();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game.Frame(1.0 / 60);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60)); }
    InterstitialGUI* Popup() { return GUIController::Ins()->Find<InterstitialGUI>(); }
    bool PopupShowing() {
        InterstitialGUI* popup = Popup();
        return popup && popup->Owner().ActiveSelf();
    }
    // Waits out the close's interstitial (or its frame) and the shrink.
    void SettleClose() {
        for (int i = 0; i < 60 * 10 && PopupShowing(); ++i) Step();
    }

    TempDir dir;
    GameHost game;
    FreeGiftSystem* gifts = nullptr;
    std::vector<std::string> shows;
};

}  // namespace clackrun::testing
