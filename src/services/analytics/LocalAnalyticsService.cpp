/*
 * Turns each logged event into one JSON line for the file and then raises it on sent, as long as
 * collection is enabled.
 */
#include "LocalAnalyticsService.h"

#include <nlohmann/json.hpp>

#include "engine/storage/BoundedLogFile.h"

namespace clackrun {

// Without a path file_ stays null; Send tests for that and still raises the event.
LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& file) {
    if (!file.empty()) file_ = std::make_unique<BoundedLogFile>(file);
}

// Defined here because the header only declares BoundedLogFile, and unique_ptr needs the full type
// to delete it.
LocalAnalyticsService::~LocalAnalyticsService() = default;

std::string LocalAnalyticsService::ToJson(const AnalyticsEventRecord& event) {
    nlohmann::json params = nlohmann::json::object();
    for (const AnalyticsParameter& p : event.parameters) {
        // The value keeps its type in the JSON: the integer 5 is written as 5, the double as 5.0.
        // A repeated name keeps the last value.
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    nlohmann::json line = {{"name", event.name}, {"params", std::move(params)}};
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void LocalAnalyticsService::SetCollectionEnabled(bool enabled) {
    enabled_ = enabled;
}

void LocalAnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    for (auto& [n, v] : properties_) {
        if (n == name) {
            v = std::string(value);
            return;
        }
    }
    properties_.emplace_back(std::string(name), std::string(value));
}

std::string LocalAnalyticsService::UserProperty(std::string_view name) const {
    for (auto& [n, v] : properties_) {
        if (n == name) return v;
    }
    return {};
}

void LocalAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!enabled_) return;
    Send(AnalyticsEventRecord{std::string(name), {parameters.begin(), parameters.end()}});
}

void LocalAnalyticsService::Send(const AnalyticsEventRecord& event) {
    if (file_) file_->AppendLine(ToJson(event));
    sent.Raise(event);
}

}  // namespace clackrun
