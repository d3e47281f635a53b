/*
 * Checks canvas helpers in small scenes: drag routing between scroll views, page snapping, canvas
 * matching, the safe area, the frame counter, a key shortcut, a fill marker and the popup for a
 * lost connection. Components are driven either by calling their event methods or by stepping
 * frames, and the outcome is read from the rectangles, labels and flags they change. The popup
 * tests add a real HttpClient with a loopback server, so they also wait in real time for replies.
 * Time scale, screen size and the safe-area source are static and are reset after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../core/LibraryFixture.h"
#include "../core/LoopbackServer.h"
#include "engine/host/Device.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpSystem.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "library/gui/CanvasHelpers.h"
#include "library/gui/NoInternetGUI.h"
#include "library/gui/PropogateDrag.h"

namespace clackrun::testing {
namespace {

class CanvasUtilitiesTest : public LibraryTest {
protected:
    void TearDown() override {
        Time::SetScale(1);
        Canvas::SetScreenSize(savedScreen);
        // The source a test installs refers to locals of its body, which are gone by now.
        Device::SetSafeAreaSource(nullptr);
        LibraryTest::TearDown();
    }
    SceneObject& CanvasRoot() {
        SceneObject& root = SceneObject::Create("Canvas");
        root.AddComponent<Canvas>();
        return root;
    }
    // Read while the fixture is being built, so it holds the size from before the test changes it.
    Vec2 savedScreen = Canvas::ScreenSize();
};

TEST_F(CanvasUtilitiesTest, AGestureGoesWholeToTheViewItsFirstMoveChose) {
    SceneObject& root = CanvasRoot();
    // Builds a 200 x 200 view whose content is 600 long in the one direction it scrolls, which
    // leaves it room to move.
    auto view = [&](const char* name, bool horizontal) -> ScrollRect& {
        SceneObject& o = SceneObject::Create(name, &root.GetTransform());
        EnsureRect(o).SetSizeDelta({200, 200});
        SceneObject& content = SceneObject::Create("Content", &o.GetTransform());
        RectTransform& rect = EnsureRect(content);
        rect.SetSizeDelta(horizontal ? Vec2(600, 200) : Vec2(200, 600));
        ScrollRect& scroll = o.AddComponent<ScrollRect>();
        scroll.content = &rect;
        scroll.horizontal = horizontal;
        scroll.vertical = !horizontal;
        // Without inertia the content moves through the drag alone, so a changed position proves
        // that the view received it.
        scroll.inertia = false;
        return scroll;
    };
    ScrollRect& pages = view("Pages", true);
    ScrollRect& list = view("List", false);
    SceneObject& item = SceneObject::Create("Item", &list.content->Owner().GetTransform());
    PropogateDrag& router = item.AddComponent<PropogateDrag>();
    router.horizontalScrollView = &pages;
    router.verticalScrollView = &list;
    Step();
    // The test adds no EventTrigger itself; the router must have put one on the item by the first
    // step.
    EventTrigger* trigger = item.GetComponent<EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    std::vector<EventTriggerType> kinds;
    for (auto& entry : trigger->triggers) kinds.push_back(entry.eventID);
    EXPECT_EQ(kinds, (std::vector<EventTriggerType>{EventTriggerType::BeginDrag, EventTriggerType::Drag,
                                                    EventTriggerType::EndDrag,
                                                    EventTriggerType::InitializePotentialDrag, EventTriggerType::Scroll,
                                                    EventTriggerType::PointerClick, EventTriggerType::PointerDown}));

    // The larger part of the first move decides, whatever its sign: (-20, -19) is horizontal
    // because 20 > 19. A tie such as (20, 20) goes to the vertical view.
    struct Case {
        Vec2 firstMove;
        bool horizontal;
    } cases[] = {{{30, 5}, true}, {{5, 30}, false}, {{20, 20}, false}, {{-20, -19}, true}};
    for (const Case& c : cases) {
        Vec2 pagesBefore = pages.content->AnchoredPosition();
        Vec2 listBefore = list.content->AnchoredPosition();
        PointerEventData data;
        data.pressPosition = {100, 100};
        data.position = data.pressPosition + c.firstMove;
        data.delta = c.firstMove;
        trigger->OnInitializePotentialDrag(data);
        trigger->OnBeginDrag(data);
        // The second move is an even diagonal that could scroll either view. Only the one chosen
        // at the start of the drag may follow it.
        data.position += Vec2(40, 40);
        data.delta = {40, 40};
        trigger->OnDrag(data);
        trigger->OnEndDrag(data);
        EXPECT_EQ(router.isDragHorizontal, c.horizontal) << c.firstMove.x << "," << c.firstMove.y;
        bool pagesMoved = pages.content->AnchoredPosition() != pagesBefore;
        bool listMoved = list.content->AnchoredPosition() != listBefore;
        EXPECT_EQ(pagesMoved, c.horizontal);
        EXPECT_EQ(listMoved, !c.horizontal);
        // Both views go back to the start, so that a case does not begin against the end of its
        // content.
        pages.content->SetAnchoredPosition({0, 0});
        list.content->SetAnchoredPosition({0, 0});
    }
}

TEST_F(CanvasUtilitiesTest, PagesSnapToTheNearestOrTurnOnAFlick) {
    TweenRunner::Install(*runtime);
    Time::SetScale(0);  // the easing runs in real time
    SceneObject& view = SceneObject::Create("Pages", &CanvasRoot().GetTransform());
    EnsureRect(view).SetSizeDelta({200, 200});
    SceneObject& content = SceneObject::Create("Content", &view.GetTransform());
    RectTransform& rect = EnsureRect(content);
    rect.SetSizeDelta({600, 200});
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &rect;
    scroll.horizontal = true;
    scroll.vertical = false;
    PageSnapScroller& snap = view.AddComponent<PageSnapScroller>();
    snap.pageCount = 3;
    PointerEventData data;
    // Three pages rest at 0, 0.5 and 1. Without speed the nearest one wins, so 0.4 goes to 0.5 and
    // 0.2 goes to 0. A flick turns one page from where the gesture began: from 0.5 at speed -500
    // it ends at 1, although 0.6 is closer to 0.5. Negative speed pulls the content left, toward
    // later pages.
    struct Case {
        float from, to, speed, page;
    } cases[] = {{0, 0.4f, 0, 0.5f}, {0.5f, 0.2f, 0, 0}, {0.5f, 0.6f, -500, 1}, {0, 0.1f, -500, 0.5f}};
    for (const Case& c : cases) {
        scroll.SetHorizontalNormalizedPosition(c.from);
        snap.OnBeginDrag(data);
        scroll.SetHorizontalNormalizedPosition(c.to);
        // No pointer really moves here, so the speed is set by hand, and it must be in place
        // before OnEndDrag picks the page.
        scroll.SetVelocity({c.speed, 0});
        snap.OnEndDrag(data);
        EXPECT_TRUE(snap.IsEasing());
        Step(30);
        EXPECT_NEAR(scroll.NormalizedPosition().x, c.page, 1e-3f) << c.from << " -> " << c.to;
    }
    // A new gesture stops the easing where it stands.
    snap.GoToPage(2);
    // Three frames leave the easing on its way; the cases above gave it 30 to arrive.
    Step(3);
    snap.OnBeginDrag(data);
    float held = scroll.NormalizedPosition().x;
    Step(30);
    // Compared exactly: an easing still alive would have carried the position on toward 1 during
    // these 30 frames.
    EXPECT_EQ(scroll.NormalizedPosition().x, held);
    EXPECT_TRUE(snap.isDragging);
}

TEST_F(CanvasUtilitiesTest, TheCanvasMatchesHeightOnlyOnWiderScreens) {
    // Starting from 0.5 shows that the component really wrote the value. 1080x1920 has the same
    // shape as 720x1280 and 720x1600 is narrower still, so these match the width with 0; only
    // 1280x720 is wider and matches the height with 1.
    struct Case {
        Vec2 screen;
        float match;
    } cases[] = {{{720, 1280}, 0}, {{1080, 1920}, 0}, {{1280, 720}, 1}, {{720, 1600}, 0}};
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.screen);
        SceneObject& o = SceneObject::Create("Canvas");
        o.SetActive(false);
        CanvasScaler& scaler = o.AddComponent<CanvasScaler>();
        scaler.matchWidthOrHeight = 0.5f;
        o.AddComponent<AutoMatchCanvas>();
        o.SetActive(true);
        EXPECT_EQ(scaler.matchWidthOrHeight, c.match) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(CanvasUtilitiesTest, ThePanelFollowsTheSafeAreaWhenItChanges) {
    Canvas::SetScreenSize({1000, 500});
    glm::vec4 area{0, 0, 1000, 500};
    int asked = 0;
    // area is captured by reference, so the test can change the screen's safe area while the panel
    // is alive.
    Device::SetSafeAreaSource([&](glm::ivec2) {
        ++asked;
        return area;
    });
    SceneObject& panel = SceneObject::Create("Safe", &CanvasRoot().GetTransform());
    UpdateCanvasSafeSize& safe = panel.AddComponent<UpdateCanvasSafeSize>();
    RectTransform& rect = *panel.GetComponent<RectTransform>();
    // The area is applied as soon as the component is added, before the first step.
    EXPECT_EQ(rect.AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1, 1));
    // The component would not choose these anchors for a full-screen area, so a needless second
    // apply would show.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Step(3);
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.5f, 0.5f));  // unchanged area: not applied again
    // A notch of 100 px on the left and 50 px off the top (measured from the top left).
    area = {100, 50, 900, 450};
    Step();
    // The y axis is flipped to count from the bottom: 500 - 50 - 450 = 0. As fractions of the
    // screen the anchors run from 100/1000 = 0.1 to (100 + 900)/1000 = 1 across, and from 0 to
    // 450/500 = 0.9 up.
    EXPECT_EQ(safe.LastSafeArea, Vec4(100, 0, 900, 450));
    EXPECT_EQ(rect.AnchorMin(), Vec2(0.1f, 0));
    EXPECT_EQ(rect.AnchorMax(), Vec2(1, 0.9f));
    // The source is asked again as frames pass, which is how the change was noticed without any
    // event.
    EXPECT_GT(asked, 3);
}

TEST_F(CanvasUtilitiesTest, TheFpsLabelCountsOneSecondWindows) {
    SceneObject& o = SceneObject::Create("Fps", &CanvasRoot().GetTransform());
    Text& label = o.AddComponent<Text>();
    label.SetText("stale");
    FpsLogger& fps = o.AddComponent<FpsLogger>();
    fps.fpsText = &label;
    Step(10);
    // While showFps is off the old text is cleared and no frames are counted.
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(fps.fpsCount, 0);
    fps.showFps = true;
    Step(1);
    // The first frame with the label on closes a window that holds only that frame, hence the
    // count of 1 and the red colour.
    EXPECT_EQ(label.text, "FPS: 1");
    EXPECT_EQ(label.color, Vec4(1, 0, 0, 1));
    // One window later, at 60 frames a second.
    Step(61);
    // The number starts after the five characters of "FPS: ". Summed frame times can land on
    // either side of a full second, so both 60 and 61 are accepted.
    int shown = std::stoi(label.text.substr(5));
    EXPECT_GE(shown, 60);
    EXPECT_LE(shown, 61);
    EXPECT_EQ(label.color, Vec4(0, 1, 0, 1));
}

TEST_F(CanvasUtilitiesTest, TheAlphaShortcutNeedsUHeldAndTheMarkerRidesTheFill) {
    Input input;
    Input::SetCurrent(&input);
    SceneObject& root = CanvasRoot();
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    root.AddComponent<ToggleAlphaGroup>();
    SceneObject& bar = SceneObject::Create("Bar", &root.GetTransform());
    EnsureRect(bar).SetSizeDelta({300, 20});
    Image& fill = bar.AddComponent<Image>();
    fill.type = ImageType::Filled;
    fill.fillAmount = 0.25f;
    SceneObject& marker = SceneObject::Create("Marker", &bar.GetTransform());
    ImageFillFollow& follow = marker.AddComponent<ImageFillFollow>();
    follow.followImage = &fill;
    // BeginFrame turns the queued keys into the current state and has to come before Step, so that
    // components see the change in that frame.
    auto press = [&](std::initializer_list<KeyCode> keys, bool down) {
        for (KeyCode key : keys) input.QueueKey(key, down);
        input.BeginFrame();
        Step();
    };
    press({KeyCode::Digit1}, true);
    press({KeyCode::Digit1}, false);
    EXPECT_EQ(group.alpha, 1);
    // U is not released again, so it is still held for Digit1, which hides the group, and for
    // Digit2, which shows it. Digit1 alone did nothing above.
    press({KeyCode::U}, true);
    press({KeyCode::Digit1}, true);
    EXPECT_EQ(group.alpha, 0);
    press({KeyCode::Digit1}, false);
    press({KeyCode::Digit2}, true);
    EXPECT_EQ(group.alpha, 1);
    // A quarter of the 300 wide bar is 75 from its left edge, and that edge lies 150 left of the
    // centre: -150 + 75 = -75.
    EXPECT_EQ(follow.GetAnchorPos(), Vec2(-75, 0));
    Input::SetCurrent(nullptr);
}

class NoInternetTest : public CanvasUtilitiesTest {
protected:
    void SetUp() override {
        CanvasUtilitiesTest::SetUp();
        HttpClient::SetCurrent(&http);
        runtime->AddSystem(std::make_unique<HttpSystem>());
        server.Route("/ping", 204, "");
        server.Route("/broken", 503, "down");
    }
    void TearDown() override {
        // A test may end with a check in flight, so the runtime and its HttpSystem go before the
        // client is withdrawn.
        runtime.reset();
        HttpClient::SetCurrent(nullptr);
        CanvasUtilitiesTest::TearDown();
    }
    NoInternetGUI& Make(const std::string& url) {
        SceneObject& o = SceneObject::Create("NoInternet");
        // popup is overwritten by each call and so belongs to the screen made last.
        popup = &SceneObject::Create("Popup", &o.GetTransform());
        NoInternetGUI& gui = o.AddComponent<NoInternetGUI>();
        gui.popup = popup;
        gui.checkUrl = url;
        return gui;
    }
    // Frames until the check running now has ended.
    void FinishCheck(NoInternetGUI& gui) {
        // Returns at once if no check is running, so callers first step until one has begun. The
        // limit of 3000 frames keeps a stuck check from hanging the test.
        for (int i = 0; i < 3000 && gui.IsRequesting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step();
        }
    }

    HttpClient http;
    LoopbackServer server;
    SceneObject* popup = nullptr;
};

TEST_F(NoInternetTest, NothingIsAskedBeforeFiveAndAHalfSeconds) {
    NoInternetGUI& gui = Make(server.Url("/ping"));
    Step();
    // The popup is handed over visible, and the first step must hide it before anything has been
    // asked.
    EXPECT_FALSE(popup->ActiveSelf());
    while (Time::GameTime() < NoInternetGUI::kStartDelay - 0.05) Step();
    EXPECT_FALSE(gui.IsRequesting());
    EXPECT_EQ(server.Hits("/ping"), 0);
    // The loop stopped at most 0.05 seconds, or three frames, before the delay ends, so the fourth
    // step is past it.
    Step(4);
    EXPECT_TRUE(gui.IsRequesting());
    FinishCheck(gui);
    EXPECT_EQ(server.Hits("/ping"), 1);
    EXPECT_FALSE(popup->ActiveSelf());
}

TEST_F(NoInternetTest, OnlyAnUnansweredRequestShowsThePopup) {
    // An answer of any status shows that the network works, so even the 503 keeps the popup
    // hidden. Only the refused connection brings it up.
    struct Case {
        std::string url;
        bool shown;
    } cases[] = {{server.Url("/ping"), false}, {server.Url("/broken"), false}, {LoopbackServer::RefusedUrl(), true}};
    // The start delay counts game time from the start of the run, not from the creation of a
    // screen. Once it has passed, a new screen begins its check on its first step.
    Step(static_cast<int>(NoInternetGUI::kStartDelay * 60) + 1);
    for (const Case& c : cases) {
        NoInternetGUI& gui = Make(c.url);
        // The popup starts in the opposite state, so the check has to change it for the case to
        // pass.
        popup->SetActive(!c.shown);
        Step();
        ASSERT_TRUE(gui.IsRequesting()) << c.url;
        FinishCheck(gui);
        EXPECT_EQ(popup->ActiveSelf(), c.shown) << c.url;
        // Checks repeat for as long as the screen lives, so it is removed before the next case
        // makes its own.
        SceneObject::Destroy(gui.Owner());
        Step();
    }
}

TEST_F(NoInternetTest, ChecksRunBackToBackAndNeverWithoutAnAddress) {
    Step(static_cast<int>(NoInternetGUI::kStartDelay * 60) + 1);
    NoInternetGUI& idle = Make("");
    Step(120);
    EXPECT_FALSE(idle.IsRequesting());
    NoInternetGUI& gui = Make(server.Url("/ping"));
    gui.timeDelay = 0.5f;
    Step(2);
    FinishCheck(gui);
    // Two steps are enough for the next check to begin after one ends, which brings the hits to 2.
    Step(2);
    FinishCheck(gui);
    EXPECT_EQ(server.Hits("/ping"), 2);
    // Deactivated mid-check, it starts afresh when active again.
    Step(2);
    gui.Owner().SetActive(false);
    // Deactivation ends the check at once, with no step in between.
    EXPECT_FALSE(gui.IsRequesting());
    gui.Owner().SetActive(true);
    Step(2);
    EXPECT_TRUE(gui.IsRequesting());
}

}  // namespace
}  // namespace clackrun::testing
