/*
 * Owns the four providers, registers them in Services and drives them from one tick. The ad and
 * remote config providers are built with the settings and queue held here.
 */
#include "LocalServices.h"

#include "services/Services.h"
#include "services/ads/LocalAdService.h"
#include "services/analytics/LocalAnalyticsService.h"
#include "services/attribution/LocalAttributionService.h"
#include "services/remote_config/LocalRemoteConfigService.h"

namespace clackrun {

LocalServices::LocalServices(LocalServiceSettings settings, const std::filesystem::path& dataFolder)
    : settings_(std::move(settings)) {
    auto file = [&](const char* name) { return dataFolder.empty() ? std::filesystem::path() : dataFolder / name; };
    // settings_ and queue_ are declared ahead of the providers, so they are constructed before
    // them and destroyed after them.
    ads_ = std::make_unique<LocalAdService>(settings_, queue_);
    analytics_ = std::make_unique<LocalAnalyticsService>(file("analytics.jsonl"));
    remoteConfig_ = std::make_unique<LocalRemoteConfigService>(settings_, queue_);
    attribution_ = std::make_unique<LocalAttributionService>(file("attribution.jsonl"));
}

LocalServices::~LocalServices() {
    Uninstall();
    // Drops undelivered answers without running them, while the providers still exist.
    queue_.Clear();
}

void LocalServices::Install() {
    Services::SetAds(ads_.get());
    Services::SetAnalytics(analytics_.get());
    Services::SetRemoteConfig(remoteConfig_.get());
    Services::SetAttribution(attribution_.get());
}

void LocalServices::Uninstall() {
    // The comparison leaves a service alone that someone else has installed since Install.
    if (Services::Ads() == ads_.get()) Services::SetAds(nullptr);
    if (Services::Analytics() == analytics_.get()) Services::SetAnalytics(nullptr);
    if (Services::RemoteConfig() == remoteConfig_.get()) Services::SetRemoteConfig(nullptr);
    if (Services::Attribution() == attribution_.get()) Services::SetAttribution(nullptr);
}

void LocalServices::Tick(double realDelta) {
    queue_.Tick(realDelta);
    ads_->Tick(realDelta);
}

}  // namespace clackrun
