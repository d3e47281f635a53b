#pragma once
// The four local providers with their settings and answer queue, as the host
// runs them: made at start, installed as Services, ticked once a host frame
// (also while a full-screen ad stops the game's frames), uninstalled when it dies.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "services/LocalServiceSettings.h"
#include "services/ServiceQueue.h"

namespace clackrun {

class LocalAdService;
class LocalAnalyticsService;
class LocalAttributionService;
class LocalRemoteConfigService;

class LocalServices {
public:
    // Files go into dataFolder (analytics.jsonl, attribution.jsonl); an empty path keeps none.
    LocalServices(LocalServiceSettings settings, const std::filesystem::path& dataFolder);
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    void Install();    // makes these the Services in use
    void Uninstall();  // only if they still are

    // Delivers due answers, then runs the ad countdown. realDelta in seconds.
    void Tick(double realDelta);

    LocalServiceSettings& Settings() { return settings_; }
    bool MergeSettings(std::string_view jsonText, std::string& error) { return settings_.Merge(jsonText, error); }

    ServiceQueue& Queue() { return queue_; }
    LocalAdService& Ads() { return *ads_; }
    LocalAnalyticsService& Analytics() { return *analytics_; }
    LocalRemoteConfigService& RemoteConfig() { return *remoteConfig_; }
    LocalAttributionService& Attribution() { return *attribution_; }

private:
    LocalServiceSettings settings_;
    ServiceQueue queue_;
    std::unique_ptr<LocalAdService> ads_;
    std::unique_ptr<LocalAnalyticsService> analytics_;
    std::unique_ptr<LocalRemoteConfigService> remoteConfig_;
    std::unique_ptr<LocalAttributionService> attribution_;
};

}  // namespace clackrun
