#pragma once
// The remote-configuration SDK of this machine. A fetch yields the settings'
// remoteConfig.values, or, when remoteConfig.url is set, the JSON object found
// there (5 s limit, 1 MiB, certificates verified); anything else fails the
// fetch. With remoteConfig.available off the dependency check fails.
// Activated values last for the process.
#include <map>
#include <string>
#include <string_view>

#include "services/remote_config/RemoteConfigService.h"

namespace clackrun {

class ServiceQueue;
struct LocalServiceSettings;

class LocalRemoteConfigService final : public RemoteConfigService {
public:
    LocalRemoteConfigService(const LocalServiceSettings& settings, ServiceQueue& queue);
    ~LocalRemoteConfigService() override;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                     std::function<void()> done) override;
    void Fetch(std::function<void()> done) override;
    FetchStatus LastFetchStatus() const override { return status_; }
    void Activate(std::function<void()> done) override;
    std::vector<std::pair<std::string, RemoteValue>> AllValues() const override;
    RemoteValue GetValue(std::string_view key) const override;

    // A fetched answer: a JSON object whose strings are kept as they are and
    // other values as their JSON text. False, with values empty, for anything else.
    static bool ReadValues(std::string_view body, std::map<std::string, std::string>& values);

private:
    void Finish(bool ok, std::map<std::string, std::string> values, std::function<void()> done);

    const LocalServiceSettings& settings_;
    ServiceQueue& queue_;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> fetched_;
    std::map<std::string, std::string, std::less<>> active_;
    FetchStatus status_ = FetchStatus::Pending;
    bool hasFetched_ = false;
    uint64_t request_ = 0;  // the HTTP request in flight, 0 when none
};

}  // namespace clackrun
