/*
 * Counts attribution calls and writes each as one JSON line through Write, which does nothing when
 * the service was given no file.
 */
#include "LocalAttributionService.h"

#include <nlohmann/json.hpp>

#include "engine/storage/BoundedLogFile.h"

namespace clackrun {

LocalAttributionService::LocalAttributionService(const std::filesystem::path& file) {
    if (!file.empty()) file_ = std::make_unique<BoundedLogFile>(file);
}

// Defined here, where BoundedLogFile is a complete type, as unique_ptr needs to delete it.
LocalAttributionService::~LocalAttributionService() = default;

void LocalAttributionService::Write(const std::string& line) {
    if (file_) file_->AppendLine(line);
}

void LocalAttributionService::Initialise(const AttributionConfig& config) {
    started_ = true;
    Write(nlohmann::json({{"call", "initialise"}, {"environment", config.environment}}).dump());
}

// The count goes up even when no file is kept. Invalid UTF-8 in a name is replaced in the output,
// where the default error handler would throw.
void LocalAttributionService::TrackAdRevenue(const AdRevenueRecord& r) {
    ++records_;
    Write(nlohmann::json({{"call", "adRevenue"},
                          {"source", r.source},
                          {"revenue", r.revenue},
                          {"currency", r.currency},
                          {"network", r.network},
                          {"adUnit", r.adUnit},
                          {"placement", r.placement}})
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Shares the counter with TrackAdRevenue, so Records() is the sum of both kinds. The
// deduplicationId is written as given; repeated ids are neither dropped nor counted once.
void LocalAttributionService::TrackEvent(const AttributionEvent& e) {
    ++records_;
    Write(nlohmann::json({{"call", "event"},
                          {"token", e.token},
                          {"revenue", e.revenue},
                          {"currency", e.currency},
                          {"deduplicationId", e.deduplicationId}})
              .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace clackrun
