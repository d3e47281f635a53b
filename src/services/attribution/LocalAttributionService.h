#pragma once
// The attribution SDK of this machine: each call is one JSON line in
// attribution.jsonl (bounded). The app token is not written.
#include <filesystem>
#include <memory>
#include <string>

#include "services/attribution/AttributionService.h"

namespace clackrun {

class BoundedLogFile;

class LocalAttributionService final : public AttributionService {
public:
    // An empty path keeps no file.
    explicit LocalAttributionService(const std::filesystem::path& file);
    ~LocalAttributionService() override;

    void Initialise(const AttributionConfig& config) override;
    void TrackAdRevenue(const AdRevenueRecord& record) override;
    void TrackEvent(const AttributionEvent& event) override;

    bool Started() const { return started_; }
    int Records() const { return records_; }  // revenue records and events so far

private:
    void Write(const std::string& line);

    std::unique_ptr<BoundedLogFile> file_;
    bool started_ = false;
    int records_ = 0;
};

}  // namespace clackrun
