/*
 * Holds configuration as text in three layers: defaults, the last successful fetch, and the active
 * values. Fetch takes its values from the settings or over HTTP and ends in Finish, which fills
 * the fetched layer. Readers do not see that layer until Activate copies it over the active one,
 * and an active value wins over a default. The typed readers of RemoteValue parse the text on each
 * call and give no value when it does not fit.
 */
#include "LocalRemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "services/LocalServiceSettings.h"
#include "services/ServiceQueue.h"

namespace clackrun {
namespace {

// The unsigned char matters: std::tolower is undefined for negative values, which a plain char
// above 127 can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<bool> RemoteValue::AsBool() const {
    std::string t = Lower(Trim(text));
    if (t == "true" || t == "1" || t == "yes" || t == "on") return true;
    // Blank text counts as false, while an unknown word gives no value.
    if (t == "false" || t == "0" || t == "no" || t == "off" || t.empty()) return false;
    return std::nullopt;
}

// from_chars takes neither leading spaces nor a plus sign, so both are removed first: " +42 "
// gives 42. Text left over, as in "42x", or a number beyond 64 bits gives no value.
std::optional<int64_t> RemoteValue::AsLong() const {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

std::optional<double> RemoteValue::AsDouble() const {
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars accepts "inf" and "nan" as numbers, so the finite test has to refuse them.
    if (ec != std::errc() || end != t.data() + t.size() || t.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int32_t> RemoteValue::AsInt() const {
    std::optional<int64_t> value = AsLong();
    // Tested before the cast, which would otherwise change the number: 3000000000 fits 64 bits but
    // not 32, so it gives no value.
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<float> RemoteValue::AsFloat() const {
    std::optional<double> value = AsDouble();
    // A double beyond the float range, such as 1e39, is refused first because converting it is
    // undefined.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::string RemoteDefaultText(const RemoteDefault& value) {
    struct Visitor {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        // fmt writes the shortest text that reads back as the same float, so 0.1f becomes "0.1";
        // std::to_string would give "0.100000".
        std::string operator()(float v) const { return fmt::format("{}", v); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

LocalRemoteConfigService::LocalRemoteConfigService(const LocalServiceSettings& settings, ServiceQueue& queue)
    : settings_(settings), queue_(queue) {}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    // The response handler captures this, so a request still under way must not outlive the
    // service.
    if (request_) HttpClient::Current().Cancel(request_);
}

void LocalRemoteConfigService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    DependencyStatus status =
        settings_.remoteConfig.available ? DependencyStatus::Available : DependencyStatus::Unavailable;
    queue_.Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalRemoteConfigService::SetDefaults(const std::vector<std::pair<std::string, RemoteDefault>>& defaults,
                                           std::function<void()> done) {
    // The new set replaces the old one whole, and it can be read at once, before done is called.
    defaults_.clear();
    for (auto& [key, value] : defaults) defaults_[key] = RemoteDefaultText(value);
    queue_.Post([done = std::move(done)] {
        if (done) done();
    });
}

void LocalRemoteConfigService::Fetch(std::function<void()> done) {
    // Stays Pending until Finish runs from the queue, on every path below.
    status_ = FetchStatus::Pending;
    if (!settings_.remoteConfig.available) {
        queue_.Post([this, done = std::move(done)]() mutable { Finish(false, {}, std::move(done)); });
        return;
    }
    const std::string& url = settings_.remoteConfig.url;
    if (url.empty()) {
        // Copied now, so the answer holds the values as they were at the call.
        std::map<std::string, std::string> values = settings_.remoteConfig.values;
        queue_.Post([this, values = std::move(values), done = std::move(done)]() mutable {
            Finish(true, std::move(values), std::move(done));
        });
        return;
    }
    // One request is tracked at a time, and 0 means none; a new Fetch gives up the one before it.
    if (request_) HttpClient::Current().Cancel(request_);
    HttpOptions options;
    options.timeoutSeconds = 5;
    options.maxBodyBytes = 1024 * 1024;
    request_ = HttpClient::Current().Get(
        url,
        [this, url, done = std::move(done)](const HttpResponse& response) mutable {
            // Cleared first, so neither the destructor nor the next Fetch cancels a request that
            // has already answered.
            request_ = 0;
            std::map<std::string, std::string> values;
            bool ok = response.ok;
            if (!ok) {
                Log::Warning("[RemoteConfig] Fetch from {} failed: {}", url, response.error);
            } else if (!ReadValues(response.body, values)) {
                Log::Warning("[RemoteConfig] Fetch from {} failed: the answer is not a JSON object", url);
                ok = false;
            }
            // The HTTP answer already comes in a later frame; keep every answer on the one queue.
            queue_.Post([this, ok, values = std::move(values), done = std::move(done)]() mutable {
                Finish(ok, std::move(values), std::move(done));
            });
        },
        options);
}

bool LocalRemoteConfigService::ReadValues(std::string_view body, std::map<std::string, std::string>& values) {
    values.clear();
    // Text that fails the nesting check is refused before the parser sees it.
    if (!JsonNesting::Within(body)) return false;
    // With exceptions off, bad JSON gives a discarded value, which is not an object either, so one
    // test covers both.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) return false;
    // Strings are stored without their quotes and other values as JSON text: {"a": "x", "b": 5,
    // "c": [1]} gives x, 5 and [1].
    for (auto& [key, v] : j.items()) values[key] = v.is_string() ? v.get<std::string>() : v.dump();
    return true;
}

// A failure changes the status but keeps the values of the last success, so they can still be
// activated. done is called either way.
void LocalRemoteConfigService::Finish(bool ok, std::map<std::string, std::string> values, std::function<void()> done) {
    status_ = ok ? FetchStatus::Success : FetchStatus::Failure;
    if (ok) {
        fetched_.clear();
        fetched_.insert(values.begin(), values.end());
        hasFetched_ = true;
    }
    if (done) done();
}

void LocalRemoteConfigService::Activate(std::function<void()> done) {
    // Until a fetch has succeeded the active values stay as they are. The copy is made at once;
    // done alone waits for the queue.
    if (hasFetched_) active_ = fetched_;
    queue_.Post([done = std::move(done)] {
        if (done) done();
    });
}

std::vector<std::pair<std::string, RemoteValue>> LocalRemoteConfigService::AllValues() const {
    std::map<std::string, RemoteValue> all;
    for (auto& [key, text] : defaults_) all[key] = RemoteValue{text, RemoteValue::Source::Default};
    // Written after the defaults so that the active value replaces the default of the same key.
    // The result is sorted by key.
    for (auto& [key, text] : active_) all[key] = RemoteValue{text, RemoteValue::Source::Remote};
    return {all.begin(), all.end()};
}

// Follows the same precedence as AllValues. A key in neither map gives a default-constructed
// RemoteValue.
RemoteValue LocalRemoteConfigService::GetValue(std::string_view key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValue::Source::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValue::Source::Default};
    return {};
}

}  // namespace clackrun
