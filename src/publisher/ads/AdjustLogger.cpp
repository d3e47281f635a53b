/*
 * Subscribes on the first frame to two static events of the ad manager. One starts attribution
 * with the app token; the other turns each AdInfo into an ad revenue record and, when a revenue
 * token is set, a second event that carries a fresh UUID. Both handlers look the service up anew
 * and send nothing when there is none.
 */
#include "AdjustLogger.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "publisher/ads/AdManager.h"
#include "services/Services.h"
#include "services/attribution/AttributionService.h"

namespace clackrun {

void AdjustLogger::Describe(Type<AdjustLogger>& type) {
    type.Base<Component>()
        .Field("adjustAppToken", &AdjustLogger::adjustAppToken)
        .Field("revenueEventToken", &AdjustLogger::revenueEventToken);
}

void AdjustLogger::OnFirstFrame() {
    AdManager::OnApplovinAdsRevenuePaid.Add(*this, &AdjustLogger::OnApplovinAdsRevenuePaid);
    AdManager::OnInitilized.Add(*this, &AdjustLogger::OnAdInitialized);
}

void AdjustLogger::OnAdInitialized() {
    Log::Info("[AdjustLogger] Starting attribution");
    if (AttributionService* service = Services::Attribution()) service->Initialise({adjustAppToken, "production"});
}

void AdjustLogger::OnApplovinAdsRevenuePaid(const AdInfo& info) {
    AttributionService* service = Services::Attribution();
    if (!service) return;
    service->TrackAdRevenue({"applovin_max_sdk", info.revenue, "USD", info.network, info.adUnit, info.placement});
    if (!revenueEventToken.empty()) TrackRevenueEvent(info);
}

void AdjustLogger::TrackRevenueEvent(const AdInfo& info) {
    if (AttributionService* service = Services::Attribution()) {
        service->TrackEvent({revenueEventToken, info.revenue, "USD", NewUuid()});
    }
}

std::string AdjustLogger::NewUuid() {
    uint8_t bytes[16];
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(Random::Range(0, 256));
    // Keeps the low four bits and forces the high four to 4: a random 0xB7 becomes 0x47, so the
    // third group starts with 4.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Forces the top two bits to 10: 0xE5 becomes 0xA5, so the fourth group starts with 8, 9, a or
    // b.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string out;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", bytes[i]);
    }
    return out;
}

}  // namespace clackrun
