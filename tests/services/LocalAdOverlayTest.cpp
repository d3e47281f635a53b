#include "services/ads/LocalAdOverlay.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UISystem.h"
#include "services/LocalServiceSettings.h"
#include "services/ServiceQueue.h"
#include "services/ads/LocalAdService.h"

namespace clackrun {
namespace {

class LocalAdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        RegisterGameTypes();
        runtime.CreateScene("Game");
        Canvas::SetScreenSize({1280, 720});
        ads.SetWindowSize({1280, 720});
        ads.Initialise({});
        Tick(0.1);
    }
    void TearDown() override {
        Canvas::SetScreenSize({1280, 720});
        Log::SetStderr(true);
    }
    void Tick(double seconds) {
        queue.Tick(seconds);
        ads.Tick(seconds);
        overlay.Sync();
    }
    void Ready(AdFormat format) {
        AdCallbacks cb;
        cb.hidden = [this](const AdInfo&) { closed = true; };
        cb.rewarded = [this](const AdInfo&) { rewarded = true; };
        cb.clicked = [this](const AdInfo&) { ++clicks; };
        ads.SetCallbacks(format, cb);
        ads.Load(format, "unit");
        Tick(settings.ads.loadSeconds);
    }
    std::optional<UiElementInfo> Element(const std::string& path) {
        for (UiElementInfo& e : UISystem::ListElements()) {
            if (e.path == path) return e;
        }
        return std::nullopt;
    }
    // The centre of a listed element in the service's lower-left pixels.
    glm::vec2 Centre(const UiElementInfo& e) {
        return {e.rect.min.x + e.rect.size.x / 2, Canvas::ScreenSize().y - (e.rect.min.y + e.rect.size.y / 2)};
    }

    Runtime runtime;
    LocalServiceSettings settings;
    ServiceQueue queue;
    LocalAdService ads{settings, queue};
    LocalAdOverlay overlay{ads};
    bool closed = false;
    bool rewarded = false;
    int clicks = 0;
};

TEST_F(LocalAdOverlayTest, FullScreenAdShowsBadgeTitleCountdownAndAReachableCloseWhereTheServiceTakesIt) {
    overlay.Sync();
    EXPECT_EQ(overlay.Root(), nullptr) << "nothing is made before there is an ad";
    Ready(AdFormat::Rewarded);
    ads.Show(AdFormat::Rewarded, "unit", "add_speed");
    Tick(0.1);

    auto body = Element("AdOverlay/Body");
    auto close = Element("AdOverlay/Close");
    ASSERT_TRUE(body && close);
    EXPECT_EQ(body->kind, "button");
    for (const char* part : {"Ad", "Rewarded ad", "Reward in 3"}) EXPECT_NE(body->text.find(part), std::string::npos);
    EXPECT_EQ(body->rect.size, glm::vec2(1280, 720));
    // The drawn close button is the service's own rectangle, and nothing covers it.
    glm::vec4 want = ads.Screen().closeButton;
    EXPECT_EQ(close->rect.min, glm::vec2(want.x, 720 - want.y - want.w));
    EXPECT_TRUE(close->reachable);
    EXPECT_EQ(EventSystem::PressTargetAt(Centre(*close)), close->object);
    EXPECT_EQ(EventSystem::PressTargetAt({640, 360}), body->object);

    Tick(1.0);
    EXPECT_NE(Element("AdOverlay/Body")->text.find("Reward in 2"), std::string::npos);
    ads.Press(Centre(*body));
    EXPECT_EQ(clicks, 1);
    ads.PressPixels(Centre(*close));
    overlay.Sync();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded) << "closed early";
    EXPECT_FALSE(Element("AdOverlay/Body") || Element("AdOverlay/Close"));
    EXPECT_FALSE(overlay.Root()->ActiveSelf());
}

TEST_F(LocalAdOverlayTest, ViewsAreAdPanelsWhereTheSdkPutsThemAndScaleWithTheWindow) {
    ads.SetCallbacks(AdFormat::Banner, {});
    ads.SetCallbacks(AdFormat::Mrec, {});
    ads.SetViewWidth(AdFormat::Banner, 320);
    ads.CreateView(AdFormat::Banner, "banner", AdPosition::BottomCenter);
    ads.CreateView(AdFormat::Mrec, "mrec", AdPosition::TopLeft);
    Tick(settings.ads.loadSeconds);
    ads.ShowView(AdFormat::Banner);
    ads.ShowView(AdFormat::Mrec);
    ads.SetViewBackground(AdFormat::Banner, Color::Black());
    Tick(0.1);

    auto banner = Element("AdOverlay/Banner");
    auto mrec = Element("AdOverlay/Mrec");
    ASSERT_TRUE(banner && mrec);
    EXPECT_EQ(banner->text.substr(0, 2), "Ad");
    EXPECT_EQ(banner->rect.min, glm::vec2(480, 670));
    EXPECT_EQ(banner->rect.size, glm::vec2(320, 50));
    EXPECT_EQ(mrec->rect.min, glm::vec2(0, 0));
    EXPECT_EQ(mrec->rect.size, glm::vec2(300, 250));
    auto active = [](const char* path) {
        SceneObject* o = SceneObject::Find(path);
        return o && o->ActiveInHierarchy();
    };
    EXPECT_TRUE(active("AdOverlay/BannerBackdrop")) << "a black background spans the window";
    EXPECT_FALSE(active("AdOverlay/MrecBackdrop")) << "a clear one is not drawn";

    Canvas::SetScreenSize({2560, 1440});
    ads.SetWindowSize({2560, 1440});
    overlay.Sync();
    banner = Element("AdOverlay/Banner");
    EXPECT_EQ(banner->rect.size, glm::vec2(640, 100));
    EXPECT_EQ(banner->rect.min, glm::vec2(960, 1340));

    ads.HideView(AdFormat::Banner);
    overlay.Sync();
    EXPECT_FALSE(Element("AdOverlay/Banner"));
    EXPECT_TRUE(Element("AdOverlay/Mrec"));
}

TEST(LocalAdOverlayText, TitlesAndCountdowns) {
    struct Case {
        AdFormat format;
        float secondsLeft;
        const char* title;
        const char* countdown;
    };
    for (const Case& c : std::vector<Case>{{AdFormat::Rewarded, 3.0f, "Rewarded ad", "Reward in 3"},
                                           {AdFormat::Rewarded, 2.01f, "Rewarded ad", "Reward in 3"},
                                           {AdFormat::Interstitial, 1.5f, "Interstitial ad", "Closes in 2"},
                                           {AdFormat::AppOpen, 0.0f, "App-open ad", "Closes in 0"}}) {
        EXPECT_EQ(LocalAdOverlay::Title(c.format), c.title);
        EXPECT_EQ(LocalAdOverlay::Countdown(c.format, c.secondsLeft), c.countdown) << c.secondsLeft;
    }
}

}  // namespace
}  // namespace clackrun
