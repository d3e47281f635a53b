#pragma once
// The ad mediation SDK as the game sees it: initialise, then load, test and
// show the full-screen formats (app-open, interstitial, rewarded) and create,
// show and hide the two views (banner, medium rectangle). Every answer comes
// through the format's callbacks on the main thread in a later frame, never
// inside the call that caused it. Services::Ads() is the one in use.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace clackrun {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, Mrec };
constexpr int kAdFormatCount = 5;

// As the local providers' settings and the playtest answers name them:
// "appOpen", "interstitial", "rewarded", "banner", "mrec".
const char* AdFormatKey(AdFormat format);
bool IsFullScreen(AdFormat format);

// Screen places for the views.
enum class AdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// What the SDK tells about one ad with its display, click and revenue callbacks.
struct AdInfo {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnit;
    std::string network;
    std::string placement;
    std::string formatName;  // the SDK's own name of the format, e.g. "REWARDED"
    double revenue = 0;      // US dollars
};

struct AdError {
    std::string code;  // the SDK's error name, e.g. "NoFill"
    std::string loadFailure;
    std::string message;
};

// Each may be empty. The formats use the ones that apply to them.
struct AdCallbacks {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const std::string& adUnit, const AdError&)> loadFailed;
    std::function<void(const AdInfo&)> displayed;
    std::function<void(const AdInfo&, const AdError&)> displayFailed;
    std::function<void(const AdInfo&)> clicked;
    std::function<void(const AdInfo&)> hidden;
    std::function<void(const AdInfo&)> rewarded;  // rewarded ads: the reward was earned
    std::function<void(const AdInfo&)> revenuePaid;
};

class AdService {
public:
    virtual ~AdService() = default;

    // initialised runs once, in a later frame, when the SDK is ready; never if it cannot start.
    virtual void Initialise(std::function<void()> initialised) = 0;
    virtual bool IsInitialised() const = 0;
    // Two letters, from the SDK's configuration.
    virtual std::string CountryCode() const = 0;
    virtual bool IsTablet() const = 0;

    // Replaces the callbacks of a format.
    virtual void SetCallbacks(AdFormat format, AdCallbacks callbacks) = 0;

    // Full-screen formats.
    virtual void Load(AdFormat format, std::string_view adUnit) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnit) const = 0;
    virtual void Show(AdFormat format, std::string_view adUnit, std::string_view placement) = 0;

    // Views: made once, loaded by the SDK, hidden until shown.
    virtual void CreateView(AdFormat format, std::string_view adUnit, AdPosition position) = 0;
    virtual void SetViewWidth(AdFormat format, float width) = 0;  // points
    virtual void SetViewBackground(AdFormat format, Color color) = 0;
    virtual void SetViewPlacement(AdFormat format, std::string_view placement) = 0;
    virtual void ShowView(AdFormat format) = 0;
    virtual void HideView(AdFormat format) = 0;
};

}  // namespace clackrun
