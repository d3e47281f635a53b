#pragma once
// The attribution SDK: started once with the app's token, then told about ad
// revenue and revenue events. Nothing comes back. Services::Attribution() is the one in use.
#include <string>

namespace clackrun {

struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
};

struct AdRevenueRecord {
    std::string source;  // the mediation SDK's name
    double revenue = 0;
    std::string currency = "USD";
    std::string network;
    std::string adUnit;
    std::string placement;
};

struct AttributionEvent {
    std::string token;
    double revenue = 0;
    std::string currency = "USD";
    std::string deduplicationId;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Initialise(const AttributionConfig& config) = 0;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace clackrun
