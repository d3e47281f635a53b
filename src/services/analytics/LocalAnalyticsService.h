#pragma once
// The analytics SDK of this machine: each event is one JSON line
// {"name", "params"} in analytics.jsonl (bounded) and is raised on sent.
// While collection is off, events are dropped.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/analytics/AnalyticsService.h"

namespace clackrun {

class BoundedLogFile;

struct AnalyticsEventRecord {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class LocalAnalyticsService final : public AnalyticsService {
public:
    // An empty path keeps no file.
    explicit LocalAnalyticsService(const std::filesystem::path& file);
    ~LocalAnalyticsService() override;

    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetSessionTimeout(double seconds) override { sessionTimeout_ = seconds; }
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;

    bool CollectionEnabled() const { return enabled_; }
    double SessionTimeout() const { return sessionTimeout_; }
    std::string UserProperty(std::string_view name) const;

    // JSON text of one event, as the file holds it.
    static std::string ToJson(const AnalyticsEventRecord& event);

    Event<const AnalyticsEventRecord&> sent;

private:
    void Send(const AnalyticsEventRecord& event);

    std::unique_ptr<BoundedLogFile> file_;
    std::vector<std::pair<std::string, std::string>> properties_;
    double sessionTimeout_ = 1800;  // seconds
    bool enabled_ = true;
};

}  // namespace clackrun
