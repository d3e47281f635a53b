#pragma once
// The SDKs in use. The host installs them at start (the local providers on
// this machine); game code reaches them here and treats a null one as a
// service that is not there.
namespace clackrun {

class AdService;
class AnalyticsService;
class AttributionService;
class RemoteConfigService;

class Services {
public:
    static AdService* Ads() { return ads_; }
    static AnalyticsService* Analytics() { return analytics_; }
    static RemoteConfigService* RemoteConfig() { return remoteConfig_; }
    static AttributionService* Attribution() { return attribution_; }

    static void SetAds(AdService* service) { ads_ = service; }
    static void SetAnalytics(AnalyticsService* service) { analytics_ = service; }
    static void SetRemoteConfig(RemoteConfigService* service) { remoteConfig_ = service; }
    static void SetAttribution(AttributionService* service) { attribution_ = service; }

private:
    static inline AdService* ads_ = nullptr;
    static inline AnalyticsService* analytics_ = nullptr;
    static inline RemoteConfigService* remoteConfig_ = nullptr;
    static inline AttributionService* attribution_ = nullptr;
};

}  // namespace clackrun
