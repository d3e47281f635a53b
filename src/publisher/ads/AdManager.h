#pragma once
// The game's one door to the ad mediation SDK: its configuration, the pacing
// settings tuned by remote configuration, the SDK's start-up, the start-up and
// return-to-app app-open ads, and the five formats with their requests,
// retries, callbacks and completion callbacks. Lives for the process on a kept
// boot-scene object. Completion callbacks it holds may outlive their callers:
// callers capture Refs, not raw pointers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "library/core/Singleton.h"
#include "services/ads/AdService.h"

namespace clackrun {

// The ad type names of the static events.
struct AdName {
    static constexpr const char* Inter = "interstitial";
    static constexpr const char* Reward = "rewarded";
    static constexpr const char* AOA = "aoa";
    static constexpr const char* MREC = "mrec";
};

enum class BannerColor { Black = 0, NoColor = 1 };

struct ApplovinConfigs {
    static void Describe(Type<ApplovinConfigs>& type);
    // Handed to the SDK by its own configuration; never passed or logged from here.
    std::string SdkKey;
    std::string AppOpenAdsID;
    std::string InterID;
    std::string BannerID;
    std::string RewardedID;
    std::string MrecID;  // empty: no medium rectangle
    bool AdjustSizeBanner = true;
    BannerColor bannerColor = BannerColor::NoColor;
    AdPosition BannerPosition = AdPosition::BottomCenter;
    AdPosition MRECPosition = AdPosition::TopLeft;
};

struct AdManagerConfig {
    static void Describe(Type<AdManagerConfig>& type);
    std::string RemoteConfigKey = "test_android";  // the remote key of the pacing settings JSON
    ApplovinConfigs Applovin;
};

// The pacing settings. Times are seconds.
struct AdsRemoteSetting {
    static void Describe(Type<AdsRemoteSetting>& type);
    bool IsShowBanner = true;
    bool IsShowMREC = true;
    int MaxClickBanner = 5;
    int TimeBetweenShowFull = 60;
    int TimeDelayInterAfterAOA = 20;
    int TimeDelayInterAfterRW = 20;
    int MaxClickFull = 5;
    bool IsShowAOA = true;
    float MaxTimeLoadAOAInStart = 13.0f;
    int TimeBetweenRefocusShow = 20;
    int TimeDelayAOAAfterInterReward = 15;
    bool IsRefocusShowAds = true;
    bool SkipAOAInFirstTimeLogin = false;

    // Keys missing from the text keep the values of base. None when the text is
    // not a JSON object or a value has the wrong kind.
    static std::optional<AdsRemoteSetting> FromJson(std::string_view text, const AdsRemoteSetting& base,
                                                    std::string* error = nullptr);
    std::string ToJson() const;
};

// The stored ad counters and the first-session skip mark.
struct AdSavedSettings {
    static int NumInterShowed();
    static void SetNumInterShowed(int value);
    static int NumRewardShowed();
    static void SetNumRewardShowed(int value);
    static bool IsSkippedAOA();
    static void SetIsSkippedAOA(bool value);
};

// Text with every carriage return removed.
struct MyAPIExtention {
    static std::string CheckCorrect(std::string_view input);
};

class AdManager final : public Singleton<AdManager> {
public:
    static void Describe(Type<AdManager>& type);

    // Static events: analytics and attribution listen.
    static inline Event<> OnInterShowed;
    static inline Event<> OnVideoShowed;
    static inline Event<> OnInitilized;
    static inline Event<const std::string&, const std::string&, bool> OnCallShowAds;  // adType, placement, hasAds
    static inline Event<const std::string&, const std::string&> OnShowAdsSucess;      // adType, placement
    static inline Event<const std::string&, const std::string&> OnClickAds;           // adType, placement
    static inline Event<const AdInfo&> OnApplovinAdsRevenuePaid;
    static inline Event<> OnResetTimeShowFull;
    static inline Event<> OnInterDismiss;

    const AdManagerConfig& Configs() const { return AndroidConfigs; }

    // Pacing.
    bool CanShowFull();
    bool CheckTimeBetweenShowFull();
    void ResetTimeShowFull();
    void ResetLastTimeCloseRewardInter();
    void ResetLastTimeShowAOA();
    bool IsDelayAOAAfterInterReward();
    void AdsLeaveApp() { isAdsLeaveApp_ = true; }
    void OnFirebaseInitComplete();

    // App-open flows.
    void WaitAOA();
    void CheckShowFirstAOA();
    void AppFocus(bool focus);
    void CheckShowRefocusAOA();
    void ShowAppOpen(const std::string& location);

    // Rewarded. callback(true) one frame after the reward; false when the ad was
    // closed without one, failed, was not ready, or another is already under way.
    void ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback);
    bool IsRewardedReady() const;
    bool CanRequestVideo() const { return true; }

    // Interstitial. callback() once, after the ad closed or failed, or one frame later when none is shown.
    void ShowFull(const std::string& location, std::function<void()> callback);
    bool IsInterReady() const;
    bool CanRequestFull() const { return numClickFull < RemoteSettings.MaxClickFull; }

    // Banner and medium rectangle.
    void ShowBanner();
    void HideBanner();
    void ActiveBanner(bool isOn);
    bool IsClickedMaxBanner() const { return numClickBanner < RemoteSettings.MaxClickBanner; }
    float GetBannerSize() const;
    void ShowMREC();
    void HideMREC();
    void SetMrecPlacement(const std::string& placement);

    void LoadAds();
    void LogID();
    // Named actions for designers and scripts: the result is logged.
    void ShowRewardedAction(std::string location);
    void ShowFullAction(std::string location);

    bool SettingComplete() const { return settingComplete_; }
    bool IsAdsInitialized() const { return isAdsInitialized_; }
    bool IsAdsLeaveApp() const { return isAdsLeaveApp_; }
    bool IsAOAShowed() const { return isAOAShowed_; }
    // A rewarded request is under way: its ad is on screen or its result is not yet delivered.
    bool IsRewardedBusy() const { return rewardedBusy_; }

    void OnPause(bool paused) override;

    bool IsCheating = false;  // no ad is shown; rewarded requests succeed at once
    bool showLog = true;
    AdManagerConfig AndroidConfigs;
    AdsRemoteSetting RemoteSettings;

    float timeFirstLoadAOA = 0;  // game time at set-up
    int numClickBanner = 0;
    bool isBannerActive = false;  // the banner should be visible
    int curRetryFull = 0;
    float lastTimeShowFull = 0;  // real-time stamps, seconds
    int numClickFull = 0;
    float lastTimeCloseRewardInter = 0;
    float lastTimeShowAOA = 0;
    float lastTimeShowRW = 0;
    int numClickReward = 0;
    int currentRetryRewardedVideo = 0;
    int maxRetryCount = 3;
    bool firstShowAOACalled = false;
    bool triggerCompleteMethod = false;

protected:
    void SetUp() override;

private:
    void Log(std::string_view content) const;
    void InitAds();
    void OnSdkInitialised();
    Routine LoadingRoutine();
    Routine FirstAOAWindow(float seconds);
    Routine RefocusCheck();
    AdService* Sdk() const;

    void RequestRewardBasedVideo();
    void LoadRewarded();
    void RegisterRewardedCallbacks();
    void StartRewardedCompletion(bool value);
    Routine RewardedCompletion(bool value);

    void RequestFull();
    void LoadInter();
    void WaitLoadFull();
    void RegisterInterCallbacks();
    void StartInterCompletion();
    Routine InterCompletion();
    Routine RetryFull(float seconds);

    void RequestApplovinAppOpen();
    void RequestApplovinBanner();
    void RequestMREC();

    std::function<void()> OnFullClosed;
    std::function<void(bool)> OnCompleteMethod;
    RoutineHandle waitShowAOAFocusTween;
    std::string mrecPlacement_;
    bool settingComplete_ = false;
    bool isAdsInitialized_ = false;
    bool isAdsLeaveApp_ = false;
    bool isAOAShowed_ = false;
    bool aoaOnScreen_ = false;  // an app-open ad was asked to show and has not closed or failed
    bool rewardedBusy_ = false;
    bool rewardEarned_ = false;  // the reward of the request under way came
    bool rewardedCallbacks_ = false;
    bool interCallbacks_ = false;
    bool appOpenCallbacks_ = false;
    bool bannerCreated_ = false;
    bool mrecCreated_ = false;
};

}  // namespace clackrun
