/*
 * Registers the fields of the publishing record with the type system by name. The consent links
 * have a description of their own, which the record reaches through its SettingsAndroid field.
 */
#include "PublishConfiguration.h"

namespace clackrun {

void PublishConsentSettings::Describe(Type<PublishConsentSettings>& type) {
    type.Field("PrivacyPolicyUrl", &PublishConsentSettings::PrivacyPolicyUrl)
        .Field("TermOfServiceUrl", &PublishConsentSettings::TermOfServiceUrl);
}

void PublishConfiguration::Describe(Type<PublishConfiguration>& type) {
    using C = PublishConfiguration;
    type.Base<Asset>()
        .Field("ApplovinSDKKey", &C::ApplovinSDKKey)
        .Field("AdMobAndroidAppId", &C::AdMobAndroidAppId)
        .Field("AdMobIosAppId", &C::AdMobIosAppId)
        .Field("SettingsAndroid", &C::SettingsAndroid);
}

}  // namespace clackrun
