/*
 * Registers the ad view positions with the type registry as pairs of name and value.
 */
#include "ServicesTypes.h"

#include "services/ads/AdService.h"

namespace clackrun {

void RegisterServicesTypes(TypeRegistry& types) {
    // The pairs are written out by hand, so a new AdPosition needs its own entry here. The string
    // is the registered name: renaming the enumerator alone does not change it.
    types.AddEnum<AdPosition>("AdPosition", {{"TopLeft", AdPosition::TopLeft},
                                             {"TopCenter", AdPosition::TopCenter},
                                             {"TopRight", AdPosition::TopRight},
                                             {"Centered", AdPosition::Centered},
                                             {"CenterLeft", AdPosition::CenterLeft},
                                             {"CenterRight", AdPosition::CenterRight},
                                             {"BottomLeft", AdPosition::BottomLeft},
                                             {"BottomCenter", AdPosition::BottomCenter},
                                             {"BottomRight", AdPosition::BottomRight}});
}

}  // namespace clackrun
