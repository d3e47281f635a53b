/*
 * Drives a hidden window with queued input and checks the callbacks it delivers, then checks which
 * device requests are recorded and which links are opened. Input takes effect when PumpEvents
 * hands it to a listener, so the test queues a whole sequence first and compares the log once.
 */
#include "engine/host/Device.h"
#include "engine/host/Window.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace clackrun {
namespace {

// Writes pointer, key and pause callbacks into a single list, so their order relative to each
// other is tested too.
struct Recorder : WindowListener {
    std::vector<std::string> seen;
    void OnPointer(int id, PointerPhase phase, glm::vec2 p) override {
        // Indexed by the numeric value of the phase, so the names must stay in the order of
        // PointerPhase.
        const char* names[] = {"down", "move", "up", "cancel"};
        seen.push_back(fmt::format("{} {} {:.0f},{:.0f}", id, names[static_cast<int>(phase)], p.x, p.y));
    }
    void OnKey(const std::string& key, bool down) override { seen.push_back(key + (down ? " down" : " up")); }
    void OnPause() override { seen.push_back("pause"); }
    void OnResume() override { seen.push_back("resume"); }
};

TEST(Window, OffscreenContextAndInputAsPointers) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.size = {320, 200};
    std::string error;
    auto window = Window::Create(settings, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(320, 200));
    EXPECT_FLOAT_EQ(window->PixelScale(), 1.0f);
    EXPECT_GT(window->RefreshRate(), 0);

    Recorder listener;
    window->PumpEvents(nullptr);  // drop whatever start-up sent
    // The mouse is pointer 0; it moves as a pointer only while pressed.
    window->QueueMouse(PointerPhase::Move, {5, 5});
    window->QueueMouse(PointerPhase::Down, {10, 20});
    window->QueueMouse(PointerPhase::Move, {12, 25});
    window->QueueMouse(PointerPhase::Up, {12, 25});
    // Two fingers get ids 1 and 2; when the first lifts, a new finger reuses 1.
    window->QueueFinger(100, PointerPhase::Down, {0.5f, 0.5f});
    // Finger positions are fractions of the window, unlike the mouse's pixels: 0.25 * 320 = 80 and
    // 0.5 * 200 = 100.
    window->QueueFinger(200, PointerPhase::Down, {0.25f, 0.5f});
    window->QueueFinger(100, PointerPhase::Up, {0.5f, 0.5f});
    window->QueueFinger(300, PointerPhase::Down, {1.0f, 1.0f});
    // This finger keeps id 2 for as long as it is down, even though id 1 has changed hands.
    window->QueueFinger(200, PointerPhase::Move, {0.5f, 0.25f});
    window->QueueKey("Space", true);
    EXPECT_TRUE(window->PumpEvents(&listener));
    const std::vector<std::string> expected = {
        "0 down 10,20", "0 move 12,25",   "0 up 12,25",    "1 down 160,100", "2 down 80,100",
        "1 up 160,100", "1 down 320,200", "2 move 160,50", "Space down",
    };
    EXPECT_EQ(listener.seen, expected);
}

TEST(Device, CallsAreRecordedAndOnlyWebLinksOpen) {
    Log::SetStderr(false);
    // The record is shared by the whole process, so calls left by other tests are cleared first.
    Device::Drain();
    std::vector<std::string> opened;
    Device::SetLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Device::Vibrate();
    EXPECT_TRUE(Device::OpenLink("https://example.org/app?id=1"));
    // The scheme is matched without regard to case, and the link is passed on as written.
    EXPECT_TRUE(Device::OpenLink("HTTP://example.org"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "ftp://x",
                            "market://details?id=1", ""})
        EXPECT_FALSE(Device::OpenLink(bad)) << bad;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/app?id=1", "HTTP://example.org"}));
    std::vector<DeviceCall> calls = Device::Drain();
    // One vibration and two accepted links; the refused ones leave no record.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, "vibrate");
    EXPECT_EQ(calls[1].call, "openLink");
    EXPECT_TRUE(Device::Drain().empty());
    EXPECT_EQ(Device::SafeArea({800, 600}), glm::vec4(0, 0, 800, 600));
    // The opener refers to a local vector and must be removed before that goes out of scope.
    Device::SetLinkOpener(nullptr);
    Log::SetStderr(true);
}

}  // namespace
}  // namespace clackrun
