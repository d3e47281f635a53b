#pragma once
// The publisher layer's root service and its fixed names. The service holds
// nothing yet; it marks the object the publisher's services hang under.
#include "library/core/Singleton.h"

namespace clackrun {

class OrvelPublisher final : public Singleton<OrvelPublisher> {
public:
    static void Describe(Type<OrvelPublisher>& type) { type.Base<Component>(); }
};

struct PublisherConst {
    // Group labels of the publisher's settings in the designer's tool.
    static constexpr const char* MenuRoot = "Publisher";
    static constexpr const char* AdsGroup = "Ads";
    static constexpr const char* AnalyticsGroup = "Analytics";
    static constexpr const char* RemoteConfigGroup = "Remote config";
    // The remote-configuration service's configuration file.
    static constexpr const char* GoogleServiceFileName = "google-services.json";
    // The platform suffix of the ad manager's remote key.
    static constexpr const char* RemoteKeySuffixes = "android";
};

}  // namespace clackrun
