#pragma once
// The library's start-up hook and the rate-the-app flow. The host runs
// OnGameStart once, after the first scene is set up and before its first
// frame, and fills in the device calls it can make.
#include <functional>
#include <string>

namespace clackrun {

class EdgeCollider2D;

// What the library asks of the device; each may be left empty.
struct DeviceCalls {
    std::function<int()> refreshRate;  // Hz of the screen's current mode
    std::function<void(int)> setTargetFrameRate;
    std::function<void(bool)> keepScreenOn;
    std::function<void()> enableTouchInput;  // pointer input delivered as touches
    std::function<void(const std::string&)> openUrl;
};

class GameExtensions {
public:
    // Logs, sets the frame rate, keeps the screen awake, turns on touches and
    // counts a new login day.
    static void OnGameStart();
    static void SetMobileFPS();
    static void CheckFirstSession();
    // Counts one ask; opens the rate popup on the first and fifth unless the
    // player already went to the store. finish runs when the flow is over: at
    // once, or when the popup closes.
    static void CheckRateApp(std::function<void()> finish = {});
    static bool CanRate();
    // Opens the rate popup with finish as its close callback; with no popup
    // template, finish runs at once.
    static void RateApp(std::function<void()> finish);
    static void OpenGoogleStore();
    // The product name in lower case, spaces as "_".
    static std::string ProductNameSimplified();
    // The squared lengths of the edge's segments, summed.
    static float GetTotalSquareMagnitude(const EdgeCollider2D& edgeCollider);

    static inline bool IsFirstSessionInDay = false;
    static inline DeviceCalls device;
    static inline std::string productName = "Clackrun";
    static inline std::string applicationId = "com.clackrun.game";
    // The store's app-details address; the application id follows it.
    static inline std::string storeAppDetailsAddress = "https://store.example/apps/details?id=";
};

}  // namespace clackrun
