#pragma once
// The remote-configuration SDK: defaults, a fetch from the server, activation
// of what was fetched, and typed reads of the values in force. Every answer
// comes on the main thread in a later frame, never inside the call.
// Services::RemoteConfig() is the one in use.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace clackrun {

enum class DependencyStatus { Available, Unavailable };
enum class FetchStatus { Success, Failure, Pending };

// One value as the service holds it: text, readable as the other kinds.
struct RemoteValue {
    enum class Source { Static, Default, Remote };  // Static: the service knows no such key
    std::string text;
    Source source = Source::Static;

    // "true", "1", "yes", "on" and "false", "0", "no", "off", "" (any case); none otherwise.
    std::optional<bool> AsBool() const;
    // Whole decimal numbers only.
    std::optional<int64_t> AsLong() const;
    std::optional<double> AsDouble() const;
    // As AsLong and AsDouble, none past the range of the smaller kind.
    std::optional<int32_t> AsInt() const;
    std::optional<float> AsFloat() const;
};

using RemoteDefault = std::variant<bool, int32_t, float, std::string>;
// The text a default is held as.
std::string RemoteDefaultText(const RemoteDefault& value);

class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                             std::function<void()> done) = 0;
    // Always asks the server (no cache age). done runs when it has ended either way.
    virtual void Fetch(std::function<void()> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the ones in force.
    virtual void Activate(std::function<void()> done) = 0;
    // Every key the service knows (defaults and activated), in key order.
    virtual std::vector<std::pair<std::string, RemoteValue>> AllValues() const = 0;
    // The activated value, else the default, else an empty Static one.
    virtual RemoteValue GetValue(std::string_view key) const = 0;
};

}  // namespace clackrun
