#pragma once
// The publishing record: the ad kits' ids and the consent links. Editor data;
// the values are this game's own configuration.
#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"

namespace clackrun {

struct PublishConsentSettings {
    static void Describe(Type<PublishConsentSettings>& type);
    std::string PrivacyPolicyUrl;
    std::string TermOfServiceUrl;
};

class PublishConfiguration final : public Asset {
public:
    static void Describe(Type<PublishConfiguration>& type);

    const PublishConsentSettings& Settings() const { return SettingsAndroid; }

    std::string ApplovinSDKKey;
    std::string AdMobAndroidAppId;
    std::string AdMobIosAppId;
    PublishConsentSettings SettingsAndroid;
};

// Marks the scene that holds the measurement kit's editor settings; nothing of its own.
class MMPEditor final : public Component {
public:
    static void Describe(Type<MMPEditor>& type) { type.Base<Component>(); }
};

}  // namespace clackrun
