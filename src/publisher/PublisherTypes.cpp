/*
 * Enters the publisher layer's types into a TypeRegistry under text names: remote config, ads,
 * analytics, loading screens and publishing. A single function makes every entry and keeps nothing
 * itself, so the registry passed in holds the whole result.
 */
#include "PublisherTypes.h"

#include "publisher/ads/AdManager.h"
#include "publisher/ads/AdjustLogger.h"
#include "publisher/ads/LoadAOAGUI.h"
#include "publisher/ads/WatchButton.h"
#include "publisher/analytics/FirebaseLogger.h"
#include "publisher/loading/LoadingGUI.h"
#include "publisher/publishing/OrvelPublisher.h"
#include "publisher/publishing/PublishConfiguration.h"
#include "publisher/publishing/StaticClass.h"
#include "publisher/remote_config/RemoteConfigManager.h"

namespace clackrun {

void RegisterPublisherTypes(TypeRegistry& types) {
    // AdManager's config record has a field of this enum; the text names are listed by hand, so a
    // new colour needs a pair here.
    types.AddEnum<BannerColor>("BannerColor", {{"Black", BannerColor::Black}, {"NoColor", BannerColor::NoColor}});
    types.Add<RemoteConfigManager>("RemoteConfigManager");
    types.Add<ApiRemoteData>("ApiRemoteData");
    types.Add<OrvelPublisher>("OrvelPublisher");
    types.Add<AdManager>("AdManager");
    types.Add<FirebaseLogger>("FirebaseLogger");
    types.Add<AdjustLogger>("AdjustLogger");
    types.Add<LoadingGUI>("LoadingGUI");
    types.Add<LoadAOAGUI>("LoadAOAGUI");
    types.Add<WatchButton>("WatchButton");
    // As with BannerColor, each value is paired with its name by hand.
    types.AddEnum<DeviceType>(
        "DeviceType", {{"Normal", DeviceType::Normal}, {"Long", DeviceType::Long}, {"Tablet", DeviceType::Tablet}});
    types.Add<PublishConfiguration>("PublishConfiguration");
    types.Add<MMPEditor>("MMPEditor");
}

}  // namespace clackrun
