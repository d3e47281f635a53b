#pragma once
// Store, share and device helpers of the publisher layer, with the names of the
// publisher kits' build switches and the preference keys they use. Nothing in
// the game's flows calls them.
#include <cstdint>
#include <functional>
#include <string>

namespace clackrun {

enum class DeviceType : int32_t { Normal = 0, Long = 1, Tablet = 2 };

// What a share hands the platform: a send action shown through its chooser.
struct ShareRequest {
    std::string action = "android.intent.action.SEND";
    std::string type = "text/plain";
    std::string text;
    std::string chooserTitle;  // empty
};

class StaticClass {
public:
    // Build switches; each value is its own name.
    static constexpr const char* USE_ADMOB = "USE_ADMOB";
    static constexpr const char* USE_APPLOVIN = "USE_APPLOVIN";
    static constexpr const char* USE_FIREBASE = "USE_FIREBASE";
    static constexpr const char* USE_ADJUST = "USE_ADJUST";
    // Preference keys.
    static constexpr const char* IsRate = "IsRate";
    static constexpr const char* AlarmSetting = "AlarmSetting";
    static constexpr const char* MoreGameKey = "MoreGame";

    static bool IsAndroid() { return true; }
    static bool IsIOS() { return false; }

    // The preference "MoreGame"; empty when absent.
    static std::string MoreGameLink();
    static void SetMoreGameLink(const std::string& link);
    static void RateApp();
    // Rates when no link is set; otherwise opens it, if it is an http or https link.
    static void MoreGame();
    static void ShareApp();
    // From the main view's width over height.
    static DeviceType GetCurDeviceType();
    static DeviceType DeviceTypeForAspect(float aspect);

    // The platform's share sheet; without one a share is only logged.
    static inline std::function<void(const ShareRequest&)> share;
};

}  // namespace clackrun
