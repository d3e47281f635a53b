#pragma once
// The analytics SDK: events with named parameters, a user property and the
// session settings. Nothing comes back. Services::Analytics() is the one in use.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace clackrun {

// A parameter's value: text, a 64-bit integer or a double.
using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

class AnalyticsService {
public:
    // The SDK's standard names.
    static constexpr std::string_view kLoginEvent = "login";
    static constexpr std::string_view kSignUpMethodProperty = "sign_up_method";

    virtual ~AnalyticsService() = default;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetSessionTimeout(double seconds) = 0;
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
};

}  // namespace clackrun
