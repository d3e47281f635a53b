/*
 * Runs the game's ads: app-open, rewarded, interstitial, banner and medium rectangle, all through
 * one AdService. SetUp loads the stored pacing settings, starts the service and opens the start-up
 * window for the first app-open ad; once the service is ready, the formats are requested in turn.
 * Remote settings may replace the stored ones later. Service callbacks feed shared time stamps and
 * flags, which decide when the next ad may show and whether a return to the app came from an ad.
 * Callers of rewarded and interstitial ads get their answer through a callback held until the ad
 * ends.
 */
#include "AdManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "library/core/JVLogger.h"
#include "library/core/PlayerPrefsExtension.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/Services.h"

namespace clackrun {
namespace {

// The engine's log; inside the manager, Log is its own debug line.
using EngineLog = Log;

// Clock for the pacing stamps, in seconds of real time. The start-up window is stamped in game
// time instead, so the two kinds of stamp must not be compared.
float Now() {
    return static_cast<float>(Time::RealTime());
}

}  // namespace

// --- records

void ApplovinConfigs::Describe(Type<ApplovinConfigs>& type) {
    // The described name BannerColor and the member bannerColor differ in case; the other names
    // here match their members.
    type.Field("SdkKey", &ApplovinConfigs::SdkKey)
        .Field("AppOpenAdsID", &ApplovinConfigs::AppOpenAdsID)
        .Field("InterID", &ApplovinConfigs::InterID)
        .Field("BannerID", &ApplovinConfigs::BannerID)
        .Field("RewardedID", &ApplovinConfigs::RewardedID)
        .Field("MrecID", &ApplovinConfigs::MrecID)
        .Field("AdjustSizeBanner", &ApplovinConfigs::AdjustSizeBanner)
        .Field("BannerColor", &ApplovinConfigs::bannerColor)
        .Field("BannerPosition", &ApplovinConfigs::BannerPosition)
        .Field("MRECPosition", &ApplovinConfigs::MRECPosition);
}

void AdManagerConfig::Describe(Type<AdManagerConfig>& type) {
    type.Field("RemoteConfigKey", &AdManagerConfig::RemoteConfigKey).Field("Applovin", &AdManagerConfig::Applovin);
}

// ForEachSetting lists the same members for the JSON side, so a new setting needs a line in both
// places.
void AdsRemoteSetting::Describe(Type<AdsRemoteSetting>& type) {
    type.Field("IsShowBanner", &AdsRemoteSetting::IsShowBanner)
        .Field("IsShowMREC", &AdsRemoteSetting::IsShowMREC)
        .Field("MaxClickBanner", &AdsRemoteSetting::MaxClickBanner)
        .Field("TimeBetweenShowFull", &AdsRemoteSetting::TimeBetweenShowFull)
        .Field("TimeDelayInterAfterAOA", &AdsRemoteSetting::TimeDelayInterAfterAOA)
        .Field("TimeDelayInterAfterRW", &AdsRemoteSetting::TimeDelayInterAfterRW)
        .Field("MaxClickFull", &AdsRemoteSetting::MaxClickFull)
        .Field("IsShowAOA", &AdsRemoteSetting::IsShowAOA)
        .Field("MaxTimeLoadAOAInStart", &AdsRemoteSetting::MaxTimeLoadAOAInStart)
        .Field("TimeBetweenRefocusShow", &AdsRemoteSetting::TimeBetweenRefocusShow)
        .Field("TimeDelayAOAAfterInterReward", &AdsRemoteSetting::TimeDelayAOAAfterInterReward)
        .Field("IsRefocusShowAds", &AdsRemoteSetting::IsRefocusShowAds)
        .Field("SkipAOAInFirstTimeLogin", &AdsRemoteSetting::SkipAOAInFirstTimeLogin);
}

namespace {

using json = nlohmann::json;

// The one list of JSON keys, shared by FromJson and ToJson, so that reading and writing cannot
// drift apart. The members are of different types, so the visitor must accept a bool, int or float
// member pointer.
template <class F>
void ForEachSetting(F&& f) {
    f("IsShowBanner", &AdsRemoteSetting::IsShowBanner);
    f("IsShowMREC", &AdsRemoteSetting::IsShowMREC);
    f("MaxClickBanner", &AdsRemoteSetting::MaxClickBanner);
    f("TimeBetweenShowFull", &AdsRemoteSetting::TimeBetweenShowFull);
    f("TimeDelayInterAfterAOA", &AdsRemoteSetting::TimeDelayInterAfterAOA);
    f("TimeDelayInterAfterRW", &AdsRemoteSetting::TimeDelayInterAfterRW);
    f("MaxClickFull", &AdsRemoteSetting::MaxClickFull);
    f("IsShowAOA", &AdsRemoteSetting::IsShowAOA);
    f("MaxTimeLoadAOAInStart", &AdsRemoteSetting::MaxTimeLoadAOAInStart);
    f("TimeBetweenRefocusShow", &AdsRemoteSetting::TimeBetweenRefocusShow);
    f("TimeDelayAOAAfterInterReward", &AdsRemoteSetting::TimeDelayAOAAfterInterReward);
    f("IsRefocusShowAds", &AdsRemoteSetting::IsRefocusShowAds);
    f("SkipAOAInFirstTimeLogin", &AdsRemoteSetting::SkipAOAInFirstTimeLogin);
}

}  // namespace

// All or nothing: values go into a copy of the base, and a single bad value discards the copy.
// Keys missing from the text keep the base's value, and unknown keys are ignored. The error
// pointer may be null.
std::optional<AdsRemoteSetting> AdsRemoteSetting::FromJson(std::string_view text, const AdsRemoteSetting& base,
                                                           std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it leaves by the same exit as a valid array or number.
    json j = json::parse(text, nullptr, false);
    if (!j.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    AdsRemoteSetting out = base;
    std::string fault;
    ForEachSetting([&](const char* key, auto member) {
        auto it = j.find(key);
        // After the first fault the remaining keys are passed over, so the error names the first
        // bad one in list order.
        if (it == j.end() || !fault.empty()) return;
        using V = std::remove_reference_t<decltype(out.*member)>;
        if constexpr (std::is_same_v<V, bool>) {
            if (!it->is_boolean())
                fault = fmt::format("\"{}\" must be true or false", key);
            else
                out.*member = it->template get<bool>();
        } else if constexpr (std::is_same_v<V, int>) {
            double v = it->is_number() ? it->template get<double>() : NAN;
            // Reading through double lets 30.0 pass as 30 while 30.5 is refused. The 2e9 bound
            // keeps the cast below inside a 32-bit int, whose limit is about 2.147e9.
            if (!it->is_number() || v != std::floor(v) || std::abs(v) > 2e9)
                fault = fmt::format("\"{}\" must be a whole number", key);
            else
                out.*member = static_cast<int>(v);
        } else {
            double v = it->is_number() ? it->template get<double>() : NAN;
            // The test is written as a negated comparison so that NAN, which stands in for a value
            // that is not a number, fails it too. A number such as 1e39 is refused because a float
            // cannot hold it.
            if (!(std::abs(v) <= std::numeric_limits<float>::max()))
                fault = fmt::format("\"{}\" must be a number", key);
            else
                out.*member = static_cast<float>(v);
        }
    });
    if (!fault.empty()) {
        if (error) *error = fault;
        return std::nullopt;
    }
    return out;
}

std::string AdsRemoteSetting::ToJson() const {
    json j = json::object();
    // Writes every listed key, so reading the result back leaves nothing to the base settings.
    ForEachSetting([&](const char* key, auto member) { j[key] = this->*member; });
    return j.dump();
}

int AdSavedSettings::NumInterShowed() {
    return PreferenceStore::Current().GetInt("NumInterShowed", 0);
}
void AdSavedSettings::SetNumInterShowed(int value) {
    PreferenceStore::Current().SetInt("NumInterShowed", value);
}
int AdSavedSettings::NumRewardShowed() {
    return PreferenceStore::Current().GetInt("NumRewardShowed", 0);
}
void AdSavedSettings::SetNumRewardShowed(int value) {
    PreferenceStore::Current().SetInt("NumRewardShowed", value);
}
// False until CheckShowFirstAOA has passed over the start-up ad once; being stored, the answer
// carries over to later runs.
bool AdSavedSettings::IsSkippedAOA() {
    return PlayerPrefsExtension::GetBool("IsSkippedAOA", false);
}
void AdSavedSettings::SetIsSkippedAOA(bool value) {
    PlayerPrefsExtension::SetBool("IsSkippedAOA", value);
}

// Drops carriage returns wherever they stand and leaves other whitespace alone. A text made only
// of them becomes empty, which OnFirebaseInitComplete takes as no remote settings.
std::string MyAPIExtention::CheckCorrect(std::string_view input) {
    std::string out(input);
    std::erase(out, '\r');
    return out;
}

// --- the manager

void AdManager::Describe(Type<AdManager>& type) {
    // The actions ShowRewardedVideo and ShowFull are bound to wrappers that take just a location,
    // since the methods of those names also want a callback.
    type.Base<Component>()
        .Field("IsCheating", &AdManager::IsCheating)
        .Field("showLog", &AdManager::showLog)
        .Field("AndroidConfigs", &AdManager::AndroidConfigs)
        .Field("RemoteSettings", &AdManager::RemoteSettings)
        .Action("ShowBanner", &AdManager::ShowBanner)
        .Action("HideBanner", &AdManager::HideBanner)
        .Action("ShowMREC", &AdManager::ShowMREC)
        .Action("HideMREC", &AdManager::HideMREC)
        .Action("SetMrecPlacement", &AdManager::SetMrecPlacement)
        .Action("LogID", &AdManager::LogID)
        .Action("ShowRewardedVideo", &AdManager::ShowRewardedAction)
        .Action("ShowFull", &AdManager::ShowFullAction);
}

void AdManager::Log(std::string_view content) const {
    if (showLog) JVLogger::Log(fmt::format("[Ad Manager] {}", content), Color{1, 0, 1, 1});
}

// Asked for anew at each use and possibly null. Callers either test it or have already passed a
// readiness check, which is false without a service.
AdService* AdManager::Sdk() const {
    return Services::Ads();
}

namespace {

// The stored pacing settings over the current ones; keys left out keep their defaults.
void LoadStoredSettings(AdsRemoteSetting& settings) {
    if (!PreferenceStore::Current().HasKey("Settings")) return;
    std::string text = PreferenceStore::Current().GetString("Settings", "");
    // The order matters: accept reports malformed text without throwing, so the plain parse after
    // it runs only on text known to be valid JSON.
    if (!json::accept(text) || !json::parse(text).is_object()) {
        EngineLog::Error("[Ad Manager] The stored ad settings are unreadable; the current ones stay");
        return;
    }
    // The current settings are handed over as the fallback value.
    settings = PlayerPrefsExtension::GetValue("Settings", settings);
}

}  // namespace

// Stored settings are loaded before InitAds and WaitAOA because both depend on them: the banner
// request reads its click limit and the start-up window its length.
void AdManager::SetUp() {
    Singleton<AdManager>::SetUp();
    RemoteConfigManager::OnFetchComplete.AddOnce(*this, &AdManager::OnFirebaseInitComplete);
    LoadStoredSettings(RemoteSettings);
    InitAds();
    WaitAOA();
}

void AdManager::InitAds() {
    Log("InitAds");
    LogID();
    // Starts the interstitial gap at launch, so the first interstitial has to wait a full
    // TimeBetweenShowFull as well.
    ResetTimeShowFull();
    AdService* sdk = Sdk();
    if (!sdk) {
        EngineLog::Error("[Ad Manager] No ad service: ads are off");
        return;
    }
    // The callback may arrive after this component is gone; the Ref then tests false and nothing
    // is touched. The ad callbacks below use the same guard.
    sdk->Initialise([self = Ref<AdManager>(this)] {
        if (self) self->OnSdkInitialised();
    });
}

void AdManager::LogID() {
    const ApplovinConfigs& c = AndroidConfigs.Applovin;
    Log("========== Ad unit ids ==========");
    Log("Show full id: " + c.InterID);
    Log("RV id: " + c.RewardedID);
    Log("Banner id: " + c.BannerID);
    Log("AOA id: " + c.AppOpenAdsID);
    Log("MREC id: " + c.MrecID);
}

void AdManager::OnSdkInitialised() {
    RequestApplovinBanner();
    RequestApplovinAppOpen();
    // Set before OnInitilized is raised, so that a listener can show an interstitial or hide the
    // banner at once; both are refused while the flag is false.
    isAdsInitialized_ = true;
    Log("AdsInitialized");
    LoadAds();
    OnInitilized.Raise();
}

void AdManager::LoadAds() {
    StartRoutine(LoadingRoutine());
}

// Spreads the requests out: rewarded at once, interstitial after one second, medium rectangle
// after two.
Routine AdManager::LoadingRoutine() {
    RequestRewardBasedVideo();
    co_await Wait::RealSeconds(1);
    RequestFull();
    co_await Wait::RealSeconds(1);
    RequestMREC();
    Log("Loaded ads");
}

// Takes over the remote settings if they parse, falls back to the stored ones if the text is
// empty, and keeps the current ones if it is unreadable. In all three cases the settings count as
// complete afterwards.
void AdManager::OnFirebaseInitComplete() {
    const std::string& key = AndroidConfigs.RemoteConfigKey;
    std::string text = MyAPIExtention::CheckCorrect(RemoteConfigHelper::GetString(key));
    Log("Remote ad settings arrived");
    Log("Key " + key + ": " + text);
    if (text.empty()) {
        LoadStoredSettings(RemoteSettings);
    } else {
        std::string error;
        // The base is a fresh record, not the current settings, so a key dropped from the remote
        // text returns to its default instead of keeping an older stored value.
        if (auto parsed = AdsRemoteSetting::FromJson(text, AdsRemoteSetting{}, &error)) {
            RemoteSettings = *parsed;
            // Saved only after a good parse, so a bad remote text does not overwrite the last
            // usable settings.
            PlayerPrefsExtension::SetValue("Settings", RemoteSettings);
        } else {
            EngineLog::Error("[Ad Manager] Remote ad settings under '{}' are unreadable ({}); the current ones stay",
                             key, error);
        }
    }
    // The gap may have changed, so it is counted afresh from here and listeners are told.
    ResetTimeShowFull();
    settingComplete_ = true;
}

// --- pacing

bool AdManager::CheckTimeBetweenShowFull() {
    // With a gap of 30 and the last stamp at 100, a call at 112 logs 18 seconds left and returns
    // false; from 130 on it logs 0 and returns true.
    float left = std::max(0.0f, lastTimeShowFull + static_cast<float>(RemoteSettings.TimeBetweenShowFull) - Now());
    Log(fmt::format("Show full available in {} ", left));
    return Now() - lastTimeShowFull >= static_cast<float>(RemoteSettings.TimeBetweenShowFull);
}

// Three gaps must all have passed: since the last app-open ad, since the last rewarded ad and
// since the last interstitial stamp. This covers pacing only; whether an ad is loaded is for
// IsInterReady to say.
bool AdManager::CanShowFull() {
    if (IsCheating || !isAdsInitialized_) return false;
    float now = Now();
    if (now < lastTimeShowAOA + static_cast<float>(RemoteSettings.TimeDelayInterAfterAOA)) return false;
    if (now < lastTimeShowRW + static_cast<float>(RemoteSettings.TimeDelayInterAfterRW)) return false;
    return CheckTimeBetweenShowFull();
}

void AdManager::ResetTimeShowFull() {
    lastTimeShowFull = Now();
    OnResetTimeShowFull.Raise();
}

void AdManager::ResetLastTimeCloseRewardInter() {
    lastTimeCloseRewardInter = Now();
}

void AdManager::ResetLastTimeShowAOA() {
    lastTimeShowAOA = Now();
}

// True while an app-open ad must still hold back. With a delay of 10 and a stamp at 200, it is
// true until just before 210.
bool AdManager::IsDelayAOAAfterInterReward() {
    Log(fmt::format("Last time: {}", lastTimeCloseRewardInter));
    Log(fmt::format("Last time: {}", Now()));
    return Now() < lastTimeCloseRewardInter + static_cast<float>(RemoteSettings.TimeDelayAOAAfterInterReward);
}

// --- app-open flows

void AdManager::WaitAOA() {
    timeFirstLoadAOA = static_cast<float>(Time::GameTime());
    // The length is passed by value, so remote settings that arrive later do not move the end of
    // this wait, though CheckShowFirstAOA compares against the value current at that time.
    StartRoutine(FirstAOAWindow(RemoteSettings.MaxTimeLoadAOAInStart));
}

// Ends the wait for the first app-open ad. If no ad has loaded, the decision is closed, so a late
// load shows nothing. If an ad is on screen, isAOAShowed_ is left for the hidden callback to set.
Routine AdManager::FirstAOAWindow(float seconds) {
    co_await Wait::RealSeconds(seconds);
    if (!firstShowAOACalled) {
        Log("Cant show AOA. Time Over!");
        firstShowAOACalled = true;
        isAOAShowed_ = true;
    } else if (!aoaOnScreen_) {
        // The decision skipped the ad, or its show failed: start-up must not wait for it.
        isAOAShowed_ = true;
    }
}

// Runs on every app-open load, including the reload after an ad closes, but only the first call
// decides anything. It must have come within the start-up window for an ad to show.
void AdManager::CheckShowFirstAOA() {
    float elapsed = static_cast<float>(Time::GameTime()) - timeFirstLoadAOA;
    Log(fmt::format("Check show AOA: Total time Load: {}. Max time load: {}", elapsed,
                    RemoteSettings.MaxTimeLoadAOAInStart));
    if (firstShowAOACalled) return;
    firstShowAOACalled = true;
    if (static_cast<float>(Time::GameTime()) > timeFirstLoadAOA + RemoteSettings.MaxTimeLoadAOAInStart) {
        Log("Skip AOA");
    } else if (!RemoteSettings.SkipAOAInFirstTimeLogin || AdSavedSettings::IsSkippedAOA()) {
        ShowAppOpen("first_open");
    } else {
        AdSavedSettings::SetIsSkippedAOA(true);
    }
}

void AdManager::OnPause(bool paused) {
    AppFocus(!paused);
}

void AdManager::AppFocus(bool focus) {
    Log(std::string("Application focuse: ") + (focus ? "True" : "False"));
    // Drops a check still waiting from an earlier focus change, so quick switches do not pile up
    // several, and losing focus again cancels it.
    StopRoutine(waitShowAOAFocusTween);
    if (focus) waitShowAOAFocusTween = StartRoutine(RefocusCheck());
}

Routine AdManager::RefocusCheck() {
    co_await Wait::RealSeconds(0.2f);
    CheckShowRefocusAOA();
}

// Both time gates come before the look at isAdsLeaveApp_, so a return that is too early leaves
// that flag set for a later one.
void AdManager::CheckShowRefocusAOA() {
    if (!RemoteSettings.IsRefocusShowAds) return;
    if (Now() < lastTimeShowAOA + static_cast<float>(RemoteSettings.TimeBetweenRefocusShow)) {
        Log("Delay AOA from last time");
        return;
    }
    if (IsDelayAOAAfterInterReward()) {
        Log("Delay AOA After Inter/Reward");
        return;
    }
    // The flag means an ad was shown or clicked since the last check. Such a return is used up by
    // clearing the flag instead of being met with another ad.
    if (!isAdsLeaveApp_) {
        ShowAppOpen("app_unpause");
    } else {
        Log("Ads leave app");
        isAdsLeaveApp_ = false;
    }
}

void AdManager::RequestApplovinAppOpen() {
    AdService* sdk = Sdk();
    if (!sdk) return;
    // Callbacks are installed once, while the load below runs on each call.
    if (!appOpenCallbacks_) {
        appOpenCallbacks_ = true;
        AdCallbacks cb;
        cb.loaded = [self = Ref<AdManager>(this)](const AdInfo&) {
            if (self) self->CheckShowFirstAOA();
        };
        cb.loadFailed = [self = Ref<AdManager>(this)](const std::string&, const AdError& e) {
            if (!self) return;
            self->Log(fmt::format("LoadAOAFailed: {} {} - {}", e.code, e.loadFailure, e.message));
            if (AdService* sdk = self->Sdk()) sdk->Load(AdFormat::AppOpen, self->AndroidConfigs.Applovin.AppOpenAdsID);
        };
        cb.displayed = [self = Ref<AdManager>(this)](const AdInfo& info) {
            if (!self) return;
            OnShowAdsSucess.Raise(AdName::AOA, info.placement);
            // HideBanner leaves isBannerActive as it is, which is how the hidden callback knows to
            // bring the banner back.
            if (self->isBannerActive) self->HideBanner();
            self->lastTimeShowAOA = Now();
        };
        cb.hidden = [self = Ref<AdManager>(this)](const AdInfo&) {
            if (!self) return;
            self->aoaOnScreen_ = false;
            if (AdService* sdk = self->Sdk()) sdk->Load(AdFormat::AppOpen, self->AndroidConfigs.Applovin.AppOpenAdsID);
            self->isAOAShowed_ = true;
            if (self->isBannerActive) self->ShowBanner();
            // Stamped again on closing, so the gaps run from the end of the ad and not from its
            // start.
            self->lastTimeShowAOA = Now();
        };
        cb.displayFailed = [self = Ref<AdManager>(this)](const AdInfo&, const AdError&) {
            if (!self) return;
            self->aoaOnScreen_ = false;
            self->Log("ShowAOAFailed");
            if (AdService* sdk = self->Sdk()) sdk->Load(AdFormat::AppOpen, self->AndroidConfigs.Applovin.AppOpenAdsID);
        };
        cb.clicked = [](const AdInfo& info) { OnClickAds.Raise(AdName::AOA, info.placement); };
        cb.revenuePaid = [](const AdInfo& info) { OnApplovinAdsRevenuePaid.Raise(info); };
        sdk->SetCallbacks(AdFormat::AppOpen, std::move(cb));
    }
    sdk->Load(AdFormat::AppOpen, AndroidConfigs.Applovin.AppOpenAdsID);
}

void AdManager::ShowAppOpen(const std::string& location) {
    Log("Show AOA: " + location);
    // Stamped before any check, so an attempt that shows nothing also restarts the refocus and
    // interstitial gaps.
    lastTimeShowAOA = Now();
    AdService* sdk = Sdk();
    if (IsCheating || !RemoteSettings.IsShowAOA) {
        Log("App-open ads are not allowed");
        // No ad will come, so whoever waits on this flag is released at once.
        isAOAShowed_ = true;
        return;
    }
    if (!sdk) return;
    const std::string& unit = AndroidConfigs.Applovin.AppOpenAdsID;
    bool ready = sdk->IsReady(AdFormat::AppOpen, unit);
    // Raised whether or not an ad is loaded; the last argument tells listeners which it was.
    OnCallShowAds.Raise(AdName::AOA, location, ready);
    if (!ready) return;
    // Set before Show so that a failure reported during the call can clear it; set afterwards, it
    // would stay true with no ad on screen.
    aoaOnScreen_ = true;
    sdk->Show(AdFormat::AppOpen, unit, location);
    isAdsLeaveApp_ = true;
}

// --- rewarded

bool AdManager::IsRewardedReady() const {
    AdService* sdk = Sdk();
    return sdk && sdk->IsReady(AdFormat::Rewarded, AndroidConfigs.Applovin.RewardedID);
}

void AdManager::RegisterRewardedCallbacks() {
    AdService* sdk = Sdk();
    // Without a service the flag stays false, so a later request can still install the callbacks.
    if (!sdk || rewardedCallbacks_) return;
    rewardedCallbacks_ = true;
    AdCallbacks cb;
    cb.loaded = [self = Ref<AdManager>(this)](const AdInfo&) {
        if (self) self->currentRetryRewardedVideo = 0;
    };
    cb.loadFailed = [self = Ref<AdManager>(this)](const std::string&, const AdError& e) {
        if (!self) return;
        self->Log("Rewarded ad failed to load with error code: " + e.code);
        // Failures in a row are retried at once up to maxRetryCount. With a limit of 3, the fourth
        // failure stops the chain; a successful load sets the count back to 0.
        if (self->currentRetryRewardedVideo < self->maxRetryCount) {
            ++self->currentRetryRewardedVideo;
            self->LoadRewarded();
        }
    };
    cb.displayed = [self = Ref<AdManager>(this)](const AdInfo& info) {
        if (!self) return;
        OnVideoShowed.Raise();
        OnShowAdsSucess.Raise(AdName::Reward, info.placement);
        // Sets the stamp directly, without the OnResetTimeShowFull event; the hidden callback
        // raises that when the ad closes.
        self->lastTimeShowFull = Now();
    };
    cb.rewarded = [self = Ref<AdManager>(this)](const AdInfo&) {
        if (!self) return;
        // Cleared so that the hidden callback, when it follows, does not start a second completion
        // with false.
        self->triggerCompleteMethod = false;
        self->rewardEarned_ = true;
        self->LoadRewarded();
        self->StartRewardedCompletion(true);
        // The stored count stops at 3.
        if (AdSavedSettings::NumRewardShowed() < 3)
            AdSavedSettings::SetNumRewardShowed(AdSavedSettings::NumRewardShowed() + 1);
    };
    cb.hidden = [self = Ref<AdManager>(this)](const AdInfo&) {
        if (!self) return;
        self->lastTimeCloseRewardInter = Now();
        self->ResetTimeShowFull();
        self->LoadRewarded();
        // Still true only if no reward has come yet. The completion waits a frame, so a reward
        // arriving just after the close is still seen through rewardEarned_.
        if (self->triggerCompleteMethod) self->StartRewardedCompletion(false);
    };
    cb.displayFailed = [self = Ref<AdManager>(this)](const AdInfo&, const AdError& e) {
        if (!self) return;
        self->Log("Rewarded ad failed to display with error code: " + e.code);
        self->LoadRewarded();
        if (self->triggerCompleteMethod) self->StartRewardedCompletion(false);
    };
    cb.clicked = [self = Ref<AdManager>(this)](const AdInfo& info) {
        if (!self) return;
        OnClickAds.Raise(AdName::Reward, info.placement);
        self->isAdsLeaveApp_ = true;
        ++self->numClickReward;
    };
    cb.revenuePaid = [](const AdInfo& info) { OnApplovinAdsRevenuePaid.Raise(info); };
    sdk->SetCallbacks(AdFormat::Rewarded, std::move(cb));
}

void AdManager::RequestRewardBasedVideo() {
    RegisterRewardedCallbacks();
    if (IsRewardedReady()) return;
    LoadRewarded();
}

void AdManager::LoadRewarded() {
    if (AdService* sdk = Sdk()) sdk->Load(AdFormat::Rewarded, AndroidConfigs.Applovin.RewardedID);
}

// The callback is answered during this call when an ad is under way, when cheating or when nothing
// is loaded. If an ad is shown, the answer comes later, from RewardedCompletion.
void AdManager::ShowRewardedVideo(const std::string& location, std::function<void(bool)> callback) {
    bool ready = !rewardedBusy_ && IsRewardedReady();
    OnCallShowAds.Raise(AdName::Reward, location, ready);
    if (rewardedBusy_) {
        // The first request keeps its callback; this one is answered now.
        Log("A rewarded ad is already under way at: " + location);
        if (callback) callback(false);
        return;
    }
    // Cheating pays the reward without an ad, but comes after the busy check, so an ad already
    // under way still answers false.
    if (IsCheating) {
        if (callback) callback(true);
        return;
    }
    if (ready) {
        RegisterRewardedCallbacks();
        // The callback and flags are in place before Show, so service callbacks that fire during
        // the call find them ready.
        OnCompleteMethod = std::move(callback);
        triggerCompleteMethod = true;
        rewardedBusy_ = true;
        rewardEarned_ = false;
        lastTimeShowRW = Now();
        isAdsLeaveApp_ = true;
        Log("Show vd: " + AndroidConfigs.Applovin.RewardedID);
        Sdk()->Show(AdFormat::Rewarded, AndroidConfigs.Applovin.RewardedID, location);
        return;
    }
    RegisterRewardedCallbacks();
    // Nothing to show now: a load is started for the next try, and this caller gets false without
    // waiting for it.
    LoadRewarded();
    if (callback) callback(false);
}

void AdManager::StartRewardedCompletion(bool value) {
    // Moves the stamp from the start of the ad to its end, so TimeDelayInterAfterRW counts from
    // there.
    lastTimeShowRW = Now();
    StartRoutine(RewardedCompletion(value));
}

Routine AdManager::RewardedCompletion(bool value) {
    co_await Wait::NextFrame();
    // A reward and a close can each start a completion; the first one takes the callback and the
    // second stops here.
    if (!OnCompleteMethod) co_return;
    std::function<void(bool)> callback = std::exchange(OnCompleteMethod, nullptr);
    // A reward that came in the same frame as an early close still pays.
    bool earned = value || rewardEarned_;
    // The state is cleared before the callback runs, so the callback may itself ask for another
    // rewarded ad without being turned away as busy.
    rewardedBusy_ = false;
    triggerCompleteMethod = false;
    rewardEarned_ = false;
    callback(earned);
}

// --- interstitial

bool AdManager::IsInterReady() const {
    AdService* sdk = Sdk();
    return sdk && sdk->IsReady(AdFormat::Interstitial, AndroidConfigs.Applovin.InterID);
}

void AdManager::RegisterInterCallbacks() {
    AdService* sdk = Sdk();
    if (!sdk || interCallbacks_) return;
    interCallbacks_ = true;
    AdCallbacks cb;
    cb.loadFailed = [self = Ref<AdManager>(this)](const std::string&, const AdError& e) {
        if (!self) return;
        self->Log("Interstitial failed to load: " + e.code);
        ++self->curRetryFull;
        // The wait doubles with each failure in a row and stops growing at the sixth: 2, 4, 8, 16,
        // 32, then 64 seconds. A successful load resets the count.
        self->StartRoutine(self->RetryFull(std::pow(2.0f, static_cast<float>(std::min(6, self->curRetryFull)))));
    };
    cb.loaded = [self = Ref<AdManager>(this)](const AdInfo& info) {
        if (!self) return;
        self->curRetryFull = 0;
        self->Log(fmt::format("AdLoaded {} {} {} {}", info.adUnit, info.network, info.formatName, info.adUnit));
    };
    cb.displayed = [self = Ref<AdManager>(this)](const AdInfo& info) {
        if (!self) return;
        self->ResetTimeShowFull();
        self->lastTimeCloseRewardInter = Now();
        OnInterShowed.Raise();
        OnShowAdsSucess.Raise(AdName::Inter, info.placement);
        self->Log(fmt::format("AdDisplayed {} {} {} {}", info.adUnit, info.network, info.formatName, info.adUnit));
    };
    cb.clicked = [self = Ref<AdManager>(this)](const AdInfo& info) {
        if (!self) return;
        OnClickAds.Raise(AdName::Inter, info.placement);
        self->isAdsLeaveApp_ = true;
        ++self->numClickFull;
    };
    cb.hidden = [self = Ref<AdManager>(this)](const AdInfo&) {
        if (!self) return;
        self->lastTimeCloseRewardInter = Now();
        self->ResetTimeShowFull();
        self->LoadInter();
        // The completion waits a frame, so OnInterDismiss listeners run before the caller's
        // callback.
        self->StartInterCompletion();
        OnInterDismiss.Raise();
        // Counts 0, 1 and 2 go up by one, so the stored value stops at 3.
        if (AdSavedSettings::NumInterShowed() <= 2)
            AdSavedSettings::SetNumInterShowed(AdSavedSettings::NumInterShowed() + 1);
    };
    cb.displayFailed = [self = Ref<AdManager>(this)](const AdInfo&, const AdError& e) {
        if (!self) return;
        // A failed show is the ad network's affair, as for the other formats: the game goes on.
        EngineLog::Warning("[Ad Manager] Interstitial failed to display: {}", e.message);
        self->LoadInter();
        // Completes as a close would, so a caller waiting to go on is not left hanging.
        self->StartInterCompletion();
    };
    cb.revenuePaid = [](const AdInfo& info) { OnApplovinAdsRevenuePaid.Raise(info); };
    sdk->SetCallbacks(AdFormat::Interstitial, std::move(cb));
}

void AdManager::RequestFull() {
    if (!CanRequestFull()) {
        Log("Cant request full");
        return;
    }
    // Callbacks go in before the load, so its result, and the retry after a failure, reach this
    // manager.
    RegisterInterCallbacks();
    if (IsInterReady()) return;
    LoadInter();
}

void AdManager::LoadInter() {
    Log("Load inter: " + AndroidConfigs.Applovin.InterID);
    if (AdService* sdk = Sdk()) sdk->Load(AdFormat::Interstitial, AndroidConfigs.Applovin.InterID);
}

void AdManager::WaitLoadFull() {
    LoadInter();
}

Routine AdManager::RetryFull(float seconds) {
    co_await Wait::Seconds(seconds);
    WaitLoadFull();
}

// The callback means the game may go on, not that an ad was seen: it also runs when the ad is
// refused. It comes on a later frame in either case.
void AdManager::ShowFull(const std::string& location, std::function<void()> callback) {
    OnFullClosed = std::move(callback);
    if (isAdsInitialized_ && !IsCheating) {
        bool ready = IsInterReady();
        // Reports whether an ad is loaded, not whether it will show; pacing may still refuse it on
        // the next line.
        OnCallShowAds.Raise(AdName::Inter, location, ready);
        if (CanShowFull() && ready) {
            RegisterInterCallbacks();
            isAdsLeaveApp_ = true;
            // Reset here, on display and again on close, so the gap ends up counted from the
            // latest of these.
            ResetTimeShowFull();
            Log("Show inter: " + AndroidConfigs.Applovin.InterID);
            Sdk()->Show(AdFormat::Interstitial, AndroidConfigs.Applovin.InterID, location);
            return;
        }
    }
    // Reached when ads are not initialised, when cheating, when nothing is loaded or when a gap
    // has not passed.
    StartInterCompletion();
}

void AdManager::StartInterCompletion() {
    StartRoutine(InterCompletion());
}

Routine AdManager::InterCompletion() {
    co_await Wait::NextFrame();
    if (!OnFullClosed) co_return;
    // The slot is emptied before the call, so the callback can start another ShowFull and its new
    // callback is kept.
    std::function<void()> callback = std::exchange(OnFullClosed, nullptr);
    callback();
}

// --- banner and medium rectangle

float AdManager::GetBannerSize() const {
    AdService* sdk = Sdk();
    // Without a service the narrower width is used.
    return sdk && sdk->IsTablet() ? 800.0f : 350.0f;
}

void AdManager::RequestApplovinBanner() {
    AdService* sdk = Sdk();
    if (!sdk || bannerCreated_) return;
    if (numClickBanner >= RemoteSettings.MaxClickBanner) {
        Log("RequestCan'tRequest");
        return;
    }
    // Set only past the click limit, so a refused request does not count as a created banner.
    bannerCreated_ = true;
    AdCallbacks cb;
    cb.loadFailed = [self = Ref<AdManager>(this)](const std::string&, const AdError&) {
        if (self) self->Log("FailLoadBanner");
    };
    cb.clicked = [self = Ref<AdManager>(this)](const AdInfo&) {
        if (!self) return;
        self->isAdsLeaveApp_ = true;
        ++self->numClickBanner;
        // With a limit of 3, the third click hides the banner, and the check in ShowBanner then
        // keeps it hidden. Testing for equality makes the hide happen on that click alone.
        if (self->numClickBanner == self->RemoteSettings.MaxClickBanner) self->HideBanner();
    };
    cb.revenuePaid = [](const AdInfo& info) { OnApplovinAdsRevenuePaid.Raise(info); };
    sdk->SetCallbacks(AdFormat::Banner, std::move(cb));
    const ApplovinConfigs& c = AndroidConfigs.Applovin;
    if (c.AdjustSizeBanner) sdk->SetViewWidth(AdFormat::Banner, GetBannerSize());
    sdk->CreateView(AdFormat::Banner, c.BannerID, c.BannerPosition);
    // NoColor becomes white with zero alpha, a fully transparent background.
    sdk->SetViewBackground(AdFormat::Banner,
                           c.bannerColor == BannerColor::NoColor ? Color{1, 1, 1, 0} : Color::Black());
}

void AdManager::ShowBanner() {
    if (IsCheating || !RemoteSettings.IsShowBanner) return;
    if (numClickBanner >= RemoteSettings.MaxClickBanner) {
        Log("Can't Request Banner");
        return;
    }
    Log("ShowBanner: " + AndroidConfigs.Applovin.BannerID);
    if (AdService* sdk = Sdk()) sdk->ShowView(AdFormat::Banner);
}

void AdManager::HideBanner() {
    if (!isAdsInitialized_) return;
    Log("Hide banner");
    if (AdService* sdk = Sdk()) sdk->HideView(AdFormat::Banner);
}

// Records that the game wants the banner, beyond showing or hiding it now. App-open ads read this
// to restore the banner, which direct calls to ShowBanner and HideBanner do not change.
void AdManager::ActiveBanner(bool isOn) {
    isBannerActive = isOn;
    if (isOn) {
        ShowBanner();
    } else {
        HideBanner();
    }
}

void AdManager::RequestMREC() {
    AdService* sdk = Sdk();
    const ApplovinConfigs& c = AndroidConfigs.Applovin;
    // An empty unit ID switches this format off, here and in ShowMREC and HideMREC.
    if (!sdk || c.MrecID.empty() || mrecCreated_) return;
    mrecCreated_ = true;
    AdCallbacks cb;
    cb.loaded = [self = Ref<AdManager>(this)](const AdInfo&) {
        if (self) self->Log("MREC loaded");
    };
    cb.loadFailed = [self = Ref<AdManager>(this)](const std::string&, const AdError& e) {
        if (self) self->Log("MREC failed: " + e.message);
    };
    cb.clicked = [self = Ref<AdManager>(this)](const AdInfo& info) {
        if (!self) return;
        self->Log("MREC clicked");
        OnClickAds.Raise(AdName::MREC, info.placement);
    };
    cb.revenuePaid = [](const AdInfo& info) { OnApplovinAdsRevenuePaid.Raise(info); };
    sdk->SetCallbacks(AdFormat::Mrec, std::move(cb));
    sdk->CreateView(AdFormat::Mrec, c.MrecID, c.MRECPosition);
    // Applies a placement chosen before the view existed.
    if (!mrecPlacement_.empty()) sdk->SetViewPlacement(AdFormat::Mrec, mrecPlacement_);
    Log("Load MREC");
}

void AdManager::ShowMREC() {
    if (!RemoteSettings.IsShowMREC || AndroidConfigs.Applovin.MrecID.empty()) return;
    if (AdService* sdk = Sdk()) sdk->ShowView(AdFormat::Mrec);
    Log("Show MREC");
}

void AdManager::HideMREC() {
    if (AndroidConfigs.Applovin.MrecID.empty()) return;
    if (AdService* sdk = Sdk()) sdk->HideView(AdFormat::Mrec);
    Log("Hide MREC");
}

void AdManager::SetMrecPlacement(const std::string& placement) {
    // Kept as well as sent on, so that RequestMREC can apply it once the view is created.
    mrecPlacement_ = placement;
    if (AdService* sdk = Sdk()) sdk->SetViewPlacement(AdFormat::Mrec, placement);
}

void AdManager::ShowRewardedAction(std::string location) {
    // The location is captured by copy because the result can arrive long after this call has
    // returned.
    ShowRewardedVideo(location, [location](bool finished) {
        EngineLog::Info("[Ad Manager] Rewarded result at {}: {}", location, finished ? "True" : "False");
    });
}

void AdManager::ShowFullAction(std::string location) {
    ShowFull(location, [location] { EngineLog::Info("[Ad Manager] Interstitial done at {}", location); });
}

}  // namespace clackrun
