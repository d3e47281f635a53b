/*
 * Turns game calls and the ad manager's static events into analytics events. Both kinds meet in
 * the vector overload of LogEvent, which starts one routine per event; that routine waits for
 * remote configuration, cleans the name and looks the service up only then. The same condition
 * holds back the SDK settings and the callbacks given to WaitForFirebaseInit. Set-up subscribes to
 * the ad events and stamps the time from which the play-time milestones are measured.
 */
#include "FirebaseLogger.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PreferenceStore.h"
#include "library/core/JVLogger.h"
#include "publisher/ads/AdManager.h"
#include "publisher/remote_config/RemoteConfigManager.h"
#include "services/Services.h"
#include "services/ads/AdService.h"

namespace clackrun {
namespace {

// The condition every routine here waits on. A missing manager counts as not arrived, so the
// routines keep waiting instead of failing.
bool ConfigurationArrived() {
    RemoteConfigManager* remote = RemoteConfigManager::Ins();
    return remote && remote->IsFetchedDatas();
}

AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}

}  // namespace

// "Show MREC--Ads!" becomes "show_mrec_ads_": a run at the start or end leaves its "_" too, and an
// empty name stays empty.
std::string FirebaseAnaliticsExtension::ToFireBaseEvent(std::string_view eventName) {
    std::string out;
    bool inRun = false;
    for (char c : eventName) {
        // The cast keeps isalnum defined for negative chars, and the 128 limit drops bytes that a
        // locale may count as letters. An accented letter of two UTF-8 bytes therefore gives a
        // single "_".
        bool keep = std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128;
        if (keep) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            inRun = false;
        } else if (!inRun) {
            out += '_';
            inRun = true;
        }
    }
    return out;
}

void FirebaseLogger::Describe(Type<FirebaseLogger>& type) {
    type.Base<Component>()
        .Field("showLog", &FirebaseLogger::showLog)
        .Field("engagementTimes", &FirebaseLogger::engagementTimes)
        .Field("interShowCount", &FirebaseLogger::interShowCount)
        .Field("rewardShowCount", &FirebaseLogger::rewardShowCount);
}

void FirebaseLogger::EditorLog(std::string_view content) const {
    if (showLog) JVLogger::Log(fmt::format("[FirebaseLogger] {}", content), Color::Green());
}

void FirebaseLogger::SetUp() {
    Singleton<FirebaseLogger>::SetUp();
    StartRoutine(InitRoutine());
    AdManager::OnCallShowAds.Add(*this, &FirebaseLogger::OnCallShowAds);
    AdManager::OnShowAdsSucess.Add(*this, &FirebaseLogger::OnShowAdsSucess);
    AdManager::OnClickAds.Add(*this, &FirebaseLogger::OnClickAds);
    AdManager::OnApplovinAdsRevenuePaid.Add(*this, &FirebaseLogger::OnRevenuePaid);
    AdManager::OnInterShowed.Add(*this, &FirebaseLogger::OnInterShowed);
    AdManager::OnVideoShowed.Add(*this, &FirebaseLogger::OnVideoShowed);
    timeOpen = static_cast<float>(Time::RealTime());
}

Routine FirebaseLogger::InitRoutine() {
    co_await Wait::Until(ConfigurationArrived);
    AnalyticsService* service = Services::Analytics();
    if (!service) {
        Log::Error("[FirebaseLogger] No analytics service: events go nowhere");
        co_return;
    }
    service->SetCollectionEnabled(true);
    service->SetUserProperty(AnalyticsService::kSignUpMethodProperty, "Google");
    service->SetSessionTimeout(30 * 60);
    service->LogEvent(AnalyticsService::kLoginEvent);
}

void FirebaseLogger::OnFirstFrame() {
    PreferenceStore& prefs = PreferenceStore::Current();
    LogEvent("player_login", {Text("day_login", std::to_string(prefs.GetInt("day_login", 0))),
                              Text("session_count", std::to_string(prefs.GetInt("session_count", 0))),
                              Text("session_in_day", std::to_string(prefs.GetInt("session_in_day", 0)))});
}

void FirebaseLogger::OnFrame() {
    if (engagementTimes.empty()) return;
    int minute = engagementTimes.front();
    // Only the front entry is compared, so engagementTimes must be in ascending order. An entry of
    // 3 is reported once more than 180 seconds have passed since set-up. At most one entry leaves
    // the list per frame.
    if (Time::RealTime() - timeOpen > minute * 60.0) {
        engagementTimes.erase(engagementTimes.begin());
        LogEvent("engagement_each_session", Text("minute", std::to_string(minute)));
    }
}

void FirebaseLogger::LogEvent(const std::string& eventName) {
    LogEvent(eventName, std::vector<AnalyticsParameter>{});
}

void FirebaseLogger::LogEvent(const std::string& eventName, AnalyticsParameter parameter) {
    LogEvent(eventName, std::vector<AnalyticsParameter>{std::move(parameter)});
}

void FirebaseLogger::LogEvent(const std::string& eventName, std::vector<AnalyticsParameter> parameters) {
    StartRoutine(DeferredSend(eventName, std::move(parameters)));
}

// Takes both parameters by value: the routine outlives the call that started it, and references to
// the caller's strings would dangle after the wait. The values sent are thus those of the moment
// of logging, not of sending.
Routine FirebaseLogger::DeferredSend(std::string eventName, std::vector<AnalyticsParameter> parameters) {
    co_await Wait::Until(ConfigurationArrived);
    EditorLog("Log event: " + eventName);
    // Without a service the event is dropped, not kept for a later try.
    if (AnalyticsService* service = Services::Analytics()) {
        service->LogEvent(FirebaseAnaliticsExtension::ToFireBaseEvent(eventName), parameters);
    }
}

void FirebaseLogger::WaitForFirebaseInit(std::function<void()> finish) {
    StartRoutine(WaitRoutine(std::move(finish)));
}

Routine FirebaseLogger::WaitRoutine(std::function<void()> finish) {
    co_await Wait::Until(ConfigurationArrived);
    if (finish) finish();
}

// Logs on equality only: with compareCount 5, counts 4 and 6 log nothing, and a count that jumps
// from 4 to 6 misses the event.
void FirebaseLogger::TryLog(const std::string& eventName, int count, int compareCount) {
    if (count == compareCount) LogEvent(eventName);
}

void FirebaseLogger::OnCallShowAds(const std::string& adType, const std::string& placement, bool hasAds) {
    EditorLog(fmt::format("Call show {}_ads at: {} (Has ads: {})", adType, placement, hasAds ? "True" : "False"));
    // An adType of "rewarded" gives "show_rewarded_ads". The names in AdName are therefore part of
    // the event names, and changing one starts a different event.
    LogEvent("show_" + adType + "_ads", {Text("has_ads", hasAds ? "True" : "False"), Text("placement", placement)});
}

void FirebaseLogger::OnShowAdsSucess(const std::string& adType, const std::string& placement) {
    EditorLog("Show " + adType + "_ads sucess at: " + placement);
    LogEvent("show_" + adType + "_ads_success", Text("placement", placement));
}

void FirebaseLogger::OnClickAds(const std::string& adType, const std::string& placement) {
    EditorLog("Click " + adType + "_ads at: " + placement);
    LogEvent("click_" + adType + "_ads", Text("placement", placement));
}

void FirebaseLogger::OnRevenuePaid(const AdInfo& info) {
    AdService* ads = Services::Ads();
    // The revenue goes in as a number while the other parameters are text. The country code is
    // read now, before the wait, and is empty without an ad service.
    LogEvent("ad_impression",
             {Text("ad_platform", "Applovin"), Text("ad_source", info.network), Text("ad_unit_name", info.adUnit),
              Text("currency", "USD"), AnalyticsParameter{"value", info.revenue}, Text("placement", info.placement),
              Text("country_code", ads ? ads->CountryCode() : ""), Text("ad_format", info.formatName)});
}

void FirebaseLogger::OnInterShowed() {
    // Equality with the raised count makes this a single event: the third interstitial sends it,
    // the fourth does not.
    if (++interShowCount == 3) LogEvent("impdau_inter_passed");
}

void FirebaseLogger::OnVideoShowed() {
    if (++rewardShowCount == 3) LogEvent("impdau_reward_passed");
}

}  // namespace clackrun
