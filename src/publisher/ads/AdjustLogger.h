#pragma once
// Connects the ad manager to attribution: starts the attribution SDK once the
// ad SDK is ready and forwards every ad revenue report, optionally also as a
// revenue event. A plain scene component; its subscriptions die with it.
#include <string>

#include "engine/scene/Component.h"

namespace clackrun {

struct AdInfo;

class AdjustLogger final : public Component {
public:
    static void Describe(Type<AdjustLogger>& type);

    void OnFirstFrame() override;
    void OnAdInitialized();
    void OnApplovinAdsRevenuePaid(const AdInfo& info);
    void TrackRevenueEvent(const AdInfo& info);

    // A random version-4 UUID, 36 characters (8-4-4-4-12 hex digits).
    static std::string NewUuid();

    std::string adjustAppToken;
    std::string revenueEventToken;  // empty: no revenue event
};

}  // namespace clackrun
