/*
 * Keeps one slot of state per ad format and at most one full-screen ad, and answers the game
 * through callbacks posted to the service queue. A full-screen ad goes from Load to a loaded slot,
 * then Show claims onScreen_ and posts Display, and Tick or a press on the close button ends it
 * through Close. Banners and medium rectangles go another way: CreateView starts their load, and
 * ShowView and HideView switch a flag. Press and Screen apply the same visible-and-loaded test and
 * the same rectangles, so the two must change together.
 */
#include "LocalAdService.h"

#include <algorithm>

#include "services/LocalServiceSettings.h"
#include "services/ServiceQueue.h"

namespace clackrun {

// The switch has no default, so a compiler can warn when a new format is not handled here.
const char* AdFormatKey(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Mrec:
            return "mrec";
    }
    // Reached by a value outside the five formats.
    return "?";
}

bool IsFullScreen(AdFormat format) {
    return format == AdFormat::AppOpen || format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

namespace {

const char* SdkFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Mrec:
            return "MREC";
    }
    return "?";
}

// Banner and Mrec would fall into the default and get the interstitial settings, so callers sort
// them out first: Fills tests for both, and Show returns early for them.
const FullScreenAdSettings& FullScreenSettings(const LocalServiceSettings& s, AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return s.ads.appOpen;
        case AdFormat::Rewarded:
            return s.ads.rewarded;
        default:
            return s.ads.interstitial;
    }
}

bool Fills(const LocalServiceSettings& s, AdFormat format) {
    if (format == AdFormat::Banner) return s.ads.banner.fill;
    if (format == AdFormat::Mrec) return s.ads.mrec.fill;
    return FullScreenSettings(s, format).fill;
}

// The rectangle is {x, y, width, height}, so z and w are sizes and not a far corner. Points on the
// edges count as inside.
bool Inside(glm::vec4 rect, glm::vec2 p) {
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}

}  // namespace

LocalAdService::LocalAdService(const LocalServiceSettings& settings, ServiceQueue& queue)
    : settings_(settings), queue_(queue) {}

void LocalAdService::SetWindowSize(glm::vec2 pixels) {
    constexpr glm::vec2 kDesign{1280, 720};
    // A zero or negative size would give a scale that cannot be divided by, so the last good size
    // stays.
    if (pixels.x <= 0 || pixels.y <= 0) return;
    // The smaller ratio makes the whole design fit, so the screen is at least 1280 x 720 points. A
    // 2560 x 1080 window gives min(2, 1.5) = 1.5 and a screen of about 1706.7 x 720 points.
    pixelsPerPoint_ = std::min(pixels.x / kDesign.x, pixels.y / kDesign.y);
    screen_ = pixels / pixelsPerPoint_;
}

void LocalAdService::Initialise(std::function<void()> initialised) {
    // A repeated call, during the start or after it, returns here and its callback is dropped.
    if (initialised_ || initialising_) return;
    if (!settings_.ads.initialises) return;  // an SDK that never starts says nothing
    initialising_ = true;
    queue_.Post([this, initialised = std::move(initialised)] {
        initialising_ = false;
        initialised_ = true;
        if (initialised) initialised();
    });
}

// Replaces the whole set for the format. Queued answers look the callbacks up when they run, so
// answers already on their way go to the new set.
void LocalAdService::SetCallbacks(AdFormat format, AdCallbacks callbacks) {
    At(format).callbacks = std::move(callbacks);
}

// The ad unit is copied from the slot now, so an AdInfo already made keeps its unit when a later
// Load names another.
AdInfo LocalAdService::Info(AdFormat format, std::string_view placement) const {
    AdInfo info;
    info.format = format;
    info.adUnit = At(format).adUnit;
    info.network = "Local";
    info.placement = std::string(placement);
    info.formatName = SdkFormatName(format);
    info.revenue = settings_.ads.revenue;
    return info;
}

// Raised at once, before the outcome is known: a show that then fails is still recorded as a
// "show".
void LocalAdService::Record(const char* call, AdFormat format, std::string_view placement) {
    called.Raise(AdCall{call, format, std::string(placement)});
}

// While a load is running, another request joins it: there is no second "load" record and one
// answer comes for both.
void LocalAdService::StartLoad(AdFormat format) {
    Slot& slot = At(format);
    if (slot.loading) return;
    slot.loading = true;
    Record("load", format, "");
    queue_.Post(
        [this, format] {
            Slot& s = At(format);
            s.loading = false;
            // Tested when the load ends, not when it starts, so a load asked for before the SDK is
            // up still succeeds if initialisation finishes first.
            if (!initialised_) {
                if (s.callbacks.loadFailed)
                    s.callbacks.loadFailed(s.adUnit,
                                           {"SdkNotInitialized", "The SDK is not initialised", "Not initialised"});
            } else if (Fills(settings_, format)) {
                s.loaded = true;
                if (s.callbacks.loaded) s.callbacks.loaded(Info(format, s.placement));
            } else {
                s.loaded = false;
                if (s.callbacks.loadFailed) s.callbacks.loadFailed(s.adUnit, {"NoFill", "No fill", "No ad to show"});
            }
        },
        settings_.ads.loadSeconds);
}

void LocalAdService::Load(AdFormat format, std::string_view adUnit) {
    if (!IsFullScreen(format)) return;
    Slot& slot = At(format);
    // Stored even when an ad is loaded or loading, so the answer carries the unit of the latest
    // request.
    slot.adUnit = std::string(adUnit);
    // An ad that is already waiting is announced again, with no new load, no "load" record and no
    // loadSeconds delay.
    if (slot.loaded) {
        queue_.Post([this, format] {
            if (At(format).callbacks.loaded) At(format).callbacks.loaded(Info(format, ""));
        });
        return;
    }
    StartLoad(format);
}

// There is one slot per format, so readiness belongs to the format and adUnit plays no part.
bool LocalAdService::IsReady(AdFormat format, std::string_view adUnit) const {
    return IsFullScreen(format) && At(format).loaded;
}

// Each refusal is posted to displayFailed with the info made at the call. The checks run in order:
// with nothing loaded the error is AdNotReady, even if another ad is on screen.
void LocalAdService::Show(AdFormat format, std::string_view adUnit, std::string_view placement) {
    if (!IsFullScreen(format)) return;
    Record("show", format, placement);
    Slot& slot = At(format);
    AdInfo info = Info(format, placement);
    auto fail = [this, format, info](AdError error) {
        queue_.Post([this, format, info, error] {
            if (At(format).callbacks.displayFailed) At(format).callbacks.displayFailed(info, error);
        });
    };
    if (!slot.loaded) return fail({"AdNotReady", "", "No ad is loaded"});
    if (onScreen_) return fail({"AlreadyShowing", "", "Another ad is on screen"});
    // Cleared before the displayFails test, so a failed display uses up the ad too and a new Load
    // is needed. AlreadyShowing returns earlier and leaves the ad loaded.
    slot.loaded = false;  // an ad is shown once
    if (FullScreenSettings(settings_, format).displayFails)
        return fail({"DisplayFailed", "", "The ad could not be shown"});
    // Claim the screen now so that a second show fails; the display itself is delivered later.
    onScreen_ = OnScreen{format, info, FullScreenSettings(settings_, format).seconds};
    queue_.Post([this, format, placement = std::string(placement)] { Display(format, placement); });
}

void LocalAdService::Display(AdFormat format, std::string placement) {
    // The countdown and the close button work from the moment Show claims the screen, so the ad
    // may have ended before this runs; then "displayed" and its revenue are not reported.
    if (!onScreen_ || onScreen_->format != format) return;
    const AdCallbacks& cb = At(format).callbacks;
    if (cb.displayed) cb.displayed(onScreen_->info);
    if (cb.revenuePaid) cb.revenuePaid(onScreen_->info);
    if (onScreen_) fullScreenChanged.Raise(true);
}

// watched is true when the countdown ran out and false for the close button, which is what
// withholds the reward. The reward is delivered before "hidden".
void LocalAdService::Close(bool watched) {
    if (!onScreen_) return;
    // The ad is copied and onScreen_ emptied before anyone is told, so a callback that calls Show
    // for the next ad is not refused with AlreadyShowing.
    OnScreen ended = *onScreen_;
    onScreen_.reset();
    fullScreenChanged.Raise(false);
    const AdCallbacks& cb = At(ended.format).callbacks;
    if (watched && ended.format == AdFormat::Rewarded && cb.rewarded) cb.rewarded(ended.info);
    if (cb.hidden) cb.hidden(ended.info);
}

void LocalAdService::Tick(double realDelta) {
    if (!onScreen_) return;
    onScreen_->secondsLeft -= realDelta;
    // The small tolerance absorbs rounding from repeated subtraction: ten steps of 0.1 from 1.0
    // leave about 1.4e-16, which must end the ad now and not one tick later.
    if (onScreen_->secondsLeft <= 1e-9) Close(true);
}

// A full-screen ad takes every press, with or without a clicked callback, so none reaches the game
// or the views beneath it.
bool LocalAdService::Press(glm::vec2 point) {
    if (onScreen_) {
        if (Inside(CloseRect(), point)) {
            Close(false);
        } else {
            const AdCallbacks& cb = At(onScreen_->format).callbacks;
            if (cb.clicked) cb.clicked(onScreen_->info);
        }
        return true;
    }
    // The reverse of the order in which Screen lists the views: where the two overlap, the medium
    // rectangle gets the press.
    for (AdFormat format : {AdFormat::Mrec, AdFormat::Banner}) {
        const Slot& slot = At(format);
        if (!slot.visible || !slot.loaded || !Inside(ViewRect(format), point)) continue;
        if (slot.callbacks.clicked) slot.callbacks.clicked(Info(format, slot.placement));
        return true;
    }
    return false;
}

// Has a value from the moment Show claims the screen, before "displayed" is delivered.
std::optional<AdFormat> LocalAdService::FullScreen() const {
    if (onScreen_) return onScreen_->format;
    return std::nullopt;
}

// A second call moves the view and renames its unit, but created is already set, so it starts no
// second load.
void LocalAdService::CreateView(AdFormat format, std::string_view adUnit, AdPosition position) {
    if (IsFullScreen(format)) return;
    Slot& slot = At(format);
    slot.adUnit = std::string(adUnit);
    slot.position = position;
    if (slot.created) return;
    slot.created = true;
    StartLoad(format);
}

void LocalAdService::SetViewWidth(AdFormat format, float width) {
    At(format).width = width;
}

void LocalAdService::SetViewBackground(AdFormat format, Color color) {
    At(format).background = color;
}

void LocalAdService::SetViewPlacement(AdFormat format, std::string_view placement) {
    At(format).placement = std::string(placement);
}

// Ignored until CreateView has run. It may come before the load ends: the flag is kept, and the
// view appears once the slot is loaded.
void LocalAdService::ShowView(AdFormat format) {
    Slot& slot = At(format);
    if (!slot.created) return;
    Record("show", format, slot.placement);
    bool wasVisible = slot.visible;
    slot.visible = true;
    // Revenue belongs to the change from hidden to visible, so repeating ShowView pays nothing
    // more, while hiding and showing again does.
    if (!wasVisible && slot.loaded) {
        AdInfo info = Info(format, slot.placement);
        queue_.Post([this, format, info] {
            // Visibility is tested again because HideView may have been called while this waited
            // in the queue.
            if (At(format).visible && At(format).callbacks.revenuePaid) At(format).callbacks.revenuePaid(info);
        });
    }
}

// The loaded ad is kept, so the next ShowView can bring it back without a load.
void LocalAdService::HideView(AdFormat format) {
    Slot& slot = At(format);
    if (!slot.created) return;
    Record("hide", format, slot.placement);
    slot.visible = false;
}

glm::vec4 LocalAdService::ViewRect(AdFormat format) const {
    const Slot& slot = At(format);
    // The medium rectangle ignores the width that was set. A banner is 50 points high and 320 wide
    // unless a positive width was given.
    glm::vec2 size = format == AdFormat::Mrec ? glm::vec2(300, 250) : glm::vec2(slot.width > 0 ? slot.width : 320, 50);
    // The origin is at the lower left, so top is the larger y. A 320 x 50 banner on a 1280 x 720
    // screen has mid 480, right 960, centre 335 and top 670.
    float left = 0, mid = (screen_.x - size.x) / 2, right = screen_.x - size.x;
    float bottom = 0, centre = (screen_.y - size.y) / 2, top = screen_.y - size.y;
    switch (slot.position) {
        case AdPosition::TopLeft:
            return {left, top, size.x, size.y};
        case AdPosition::TopCenter:
            return {mid, top, size.x, size.y};
        case AdPosition::TopRight:
            return {right, top, size.x, size.y};
        case AdPosition::Centered:
            return {mid, centre, size.x, size.y};
        case AdPosition::CenterLeft:
            return {left, centre, size.x, size.y};
        case AdPosition::CenterRight:
            return {right, centre, size.x, size.y};
        case AdPosition::BottomLeft:
            return {left, bottom, size.x, size.y};
        case AdPosition::BottomCenter:
            return {mid, bottom, size.x, size.y};
        case AdPosition::BottomRight:
            return {right, bottom, size.x, size.y};
    }
    return {mid, bottom, size.x, size.y};
}

// Measured in from the upper right corner: on a 1280 x 720 screen the button is {1160, 600, 96,
// 96}, which leaves 24 points to both edges.
glm::vec4 LocalAdService::CloseRect() const {
    float s = kCloseButtonSize, m = kCloseButtonMargin;
    return {screen_.x - m - s, screen_.y - m - s, s, s};
}

// A snapshot taken by value. Without a full-screen ad, closeButton stays all zero; with one, the
// visible views are still listed.
AdScreen LocalAdService::Screen() const {
    AdScreen screen;
    if (onScreen_) {
        screen.fullScreen = onScreen_->format;
        screen.secondsLeft = static_cast<float>(std::max(0.0, onScreen_->secondsLeft));
        screen.closeButton = CloseRect();
    }
    for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec}) {
        const Slot& slot = At(format);
        if (slot.visible && slot.loaded) screen.views.push_back({format, ViewRect(format), slot.background});
    }
    return screen;
}

}  // namespace clackrun
