#pragma once
// The ad SDK of this machine: every format fills unless the settings say
// otherwise, a load takes ads.loadSeconds, and the ads are placeholders that
// say they are ads. A full-screen ad behaves as on a phone: "displayed" is
// delivered, fullScreenChanged(true) tells the host to pause the game and run
// no frames, a countdown of the format's seconds runs on the service clock, and
// then fullScreenChanged(false), the reward (rewarded ads) and "hidden" follow.
// The close button ends it early with no reward; a touch on its body is a click.
//
// Lives as long as its LocalServices; the settings and queue it is given must outlive it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "services/ads/AdService.h"

namespace clackrun {

class ServiceQueue;
struct LocalServiceSettings;

// One request the game made, for the playtest's "ads" stream.
struct AdCall {
    std::string call;  // "load", "show" or "hide"
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
};

// What is on screen now, for whatever draws the placeholders. Rectangles are
// {x, y, width, height} in screen points with a lower-left origin.
struct AdScreen {
    struct View {
        AdFormat format;
        glm::vec4 rect;
        Color background;
    };
    std::optional<AdFormat> fullScreen;
    float secondsLeft = 0;  // of the countdown
    glm::vec4 closeButton{0};
    std::vector<View> views;  // the visible ones
};

class LocalAdService final : public AdService {
public:
    static constexpr float kCloseButtonSize = 96;  // points
    static constexpr float kCloseButtonMargin = 24;

    LocalAdService(const LocalServiceSettings& settings, ServiceQueue& queue);

    void Initialise(std::function<void()> initialised) override;
    bool IsInitialised() const override { return initialised_; }
    std::string CountryCode() const override { return "US"; }
    bool IsTablet() const override { return false; }
    void SetCallbacks(AdFormat format, AdCallbacks callbacks) override;
    void Load(AdFormat format, std::string_view adUnit) override;
    bool IsReady(AdFormat format, std::string_view adUnit) const override;
    void Show(AdFormat format, std::string_view adUnit, std::string_view placement) override;
    void CreateView(AdFormat format, std::string_view adUnit, AdPosition position) override;
    void SetViewWidth(AdFormat format, float width) override;
    void SetViewBackground(AdFormat format, Color color) override;
    void SetViewPlacement(AdFormat format, std::string_view placement) override;
    void ShowView(AdFormat format) override;
    void HideView(AdFormat format) override;

    // The host's side. Screen size in points.
    void SetScreenSize(float width, float height) { screen_ = {width, height}; }
    // The window in pixels. Ads are measured in points of a 1280 x 720 design,
    // which scales to fit the window as a whole.
    void SetWindowSize(glm::vec2 pixels);
    float PixelsPerPoint() const { return pixelsPerPoint_; }
    glm::vec2 ScreenSize() const { return screen_; }
    // Runs the countdown; called by LocalServices after the queue's tick.
    void Tick(double realDelta);
    // A finger or the mouse went down at a screen point (lower-left origin).
    // True when an ad took it.
    bool Press(glm::vec2 point);
    // The same, in window pixels.
    bool PressPixels(glm::vec2 pixels) { return Press(pixels / pixelsPerPoint_); }
    std::optional<AdFormat> FullScreen() const;
    AdScreen Screen() const;

    Event<bool> fullScreenChanged;
    Event<const AdCall&> called;

private:
    struct Slot {
        AdCallbacks callbacks;
        std::string adUnit;
        bool loading = false;
        bool loaded = false;
        // views
        bool created = false;
        bool visible = false;
        AdPosition position = AdPosition::BottomCenter;
        float width = 0;
        Color background = Color::Clear();
        std::string placement;
    };
    struct OnScreen {
        AdFormat format;
        AdInfo info;
        double secondsLeft;
    };

    Slot& At(AdFormat format) { return slots_[static_cast<size_t>(format)]; }
    const Slot& At(AdFormat format) const { return slots_[static_cast<size_t>(format)]; }
    AdInfo Info(AdFormat format, std::string_view placement) const;
    void Record(const char* call, AdFormat format, std::string_view placement);
    void StartLoad(AdFormat format);
    void Display(AdFormat format, std::string placement);
    void Close(bool watched);
    glm::vec4 ViewRect(AdFormat format) const;
    glm::vec4 CloseRect() const;

    const LocalServiceSettings& settings_;
    ServiceQueue& queue_;
    std::array<Slot, kAdFormatCount> slots_;
    std::optional<OnScreen> onScreen_;
    bool initialising_ = false;
    bool initialised_ = false;
    glm::vec2 screen_{1280, 720};
    float pixelsPerPoint_ = 1;
};

}  // namespace clackrun
